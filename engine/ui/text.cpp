/*
 * Fits text into its element and draws it. Paint measures the text at its pixel size; when it is
 * too wide, the text is either shrunk or wrapped by Wrapped, which cuts lines with BreakAt and
 * caches the result. Left-aligned or single-line text then goes to the painter in one call, and
 * other blocks line by line.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// Text larger than the range sticks out evenly on both sides when centred, and past `lo` when
// aligned to `hi`.
float Align(float lo, float hi, float extent, int where) {
    switch (where) {
        case 0:
            return lo;
        case 1:
            return 0.5f * (lo + hi - extent);
        default:
            return hi - extent;
    }
}

// UTF-8 continuation bytes have the form 10xxxxxx, so a cut is made only before a byte that is not
// one. In the two bytes C3 A9, only the first starts a character.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

// Where a line of `line` too wide for `width` ends: after the last space that leaves the start
// within the width, else after the last '/', else at the last whole character that fits (at
// least one). `next` is where the following line starts.
std::size_t BreakAt(UiPainter& painter, float pixelSize, bool bold, std::string_view line,
                    float width, std::size_t& next) {
    std::size_t fit = 0;
    for (std::size_t k = 1; k <= line.size(); ++k) {
        if (k < line.size() && !StartsCharacter(line[k])) {
            continue;
        }
        if (painter.MeasureText(pixelSize, line.substr(0, k), bold).x > width) {
            break;
        }
        fit = k;
    }
    // Not even one character fits, so one is taken whole; otherwise the loop in Wrapped would
    // never move on.
    if (fit == 0) {
        fit = 1;
        while (fit < line.size() && !StartsCharacter(line[fit])) {
            ++fit;
        }
    }
    // Looks one byte past the fit, since a space there needs no room: if "hello" just fits in
    // "hello world", the line ends at 5 and the next starts at 6, dropping the space. A space at
    // index 0 is passed over because it would give an empty line.
    const std::size_t space = line.substr(0, fit + 1).rfind(' ');
    if (space != std::string_view::npos && space > 0) {
        next = space + 1;
        return space;
    }
    // Unlike a space, the slash stays on the line it ends: "a/bc" with three characters fitting
    // splits into "a/" and "bc".
    const std::size_t slash = line.substr(0, fit).rfind('/');
    next = slash != std::string_view::npos && slash > 0 ? slash + 1 : fit;
    return next;
}

}  // namespace

const std::string& Text::Wrapped(UiPainter& painter, float pixelSize, float width) const {
    // Measuring every prefix is costly, so the result is reused until the text, pixel size, width
    // or weight changes. Anything new that affects measuring must join this test.
    if (wrappedFrom_ == text_ && wrappedSize_ == pixelSize && wrappedWidth_ == width &&
        wrappedBold_ == bold) {
        return wrapped_;
    }
    wrappedFrom_ = text_;
    wrappedSize_ = pixelSize;
    wrappedWidth_ = width;
    wrappedBold_ = bold;
    wrapped_.clear();
    const std::string_view all = text_;
    // `<=` lets a final newline yield its empty last line; `start` then passes the size and ends
    // the loop.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        std::string_view rest = all.substr(start, end - start);
        while (painter.MeasureText(pixelSize, rest, bold).x > width) {
            std::size_t next = 0;
            const std::size_t cut = BreakAt(painter, pixelSize, bold, rest, width, next);
            wrapped_.append(rest.substr(0, cut)).push_back('\n');
            rest.remove_prefix(next);
        }
        wrapped_.append(rest);
        if (end < all.size()) {
            wrapped_.push_back('\n');
        }
        start = end + 1;
    }
    return wrapped_;
}

void Text::Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const {
    if (text_.empty()) {
        return;
    }
    UiRect r = node.screenRect();
    // The cap at half the width keeps the left edge from crossing the right one in a narrow
    // element.
    const float inset = std::min(margin * node.space.scale.x, 0.5f * r.size().x);
    r.min.x += inset;
    r.max.x -= inset;
    float pixelSize = fontSize * node.space.scale.y;
    if (pixelSize <= 0.5f) {
        return;
    }
    std::string_view shown = text_;
    Vec2 extent = painter.MeasureText(pixelSize, shown, bold);
    const float width = r.size().x;
    // Wrapped is reached only with a positive width, which its loop needs in order to end.
    if (extent.x > width && width > 0.0f) {
        if (shrinkToFit) {
            // Text 300 wide in 200 pixels shrinks by 2/3, so a size of 30 becomes 20; the extent
            // is scaled along with it instead of being measured again.
            const float shrink = width / extent.x;
            pixelSize *= shrink;
            extent *= shrink;
        } else {
            shown = Wrapped(painter, pixelSize, width);
            extent = painter.MeasureText(pixelSize, shown, bold);
        }
    }
    const int align = static_cast<int>(horizontalAlign);
    Vec2 topLeft{Align(r.min.x, r.max.x, extent.x, align),
                 Align(r.min.y, r.max.y, extent.y, static_cast<int>(verticalAlign))};
    if (horizontalAlign == HorizontalAlign::Left || shown.find('\n') == std::string_view::npos) {
        painter.Text(topLeft, pixelSize, color * tint, shown, bold);
        return;
    }
    // The backend lays every line from one left edge, so a centred or right-aligned block is
    // drawn line by line, each placed on its own width.
    const auto lines = static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1);
    // The block's height is shared equally: three lines measuring 90 in all advance 30 each.
    const float lineStep = extent.y / lines;
    for (std::size_t start = 0; start <= shown.size();) {
        std::size_t end = shown.find('\n', start);
        if (end == std::string_view::npos) {
            end = shown.size();
        }
        const std::string_view line = shown.substr(start, end - start);
        if (!line.empty()) {
            const float lineWidth = painter.MeasureText(pixelSize, line, bold).x;
            painter.Text({Align(r.min.x, r.max.x, lineWidth, align), topLeft.y}, pixelSize,
                         color * tint, line, bold);
        }
        // Empty lines are not drawn but still move the next one down.
        topLeft.y += lineStep;
        start = end + 1;
    }
}

}  // namespace engine
