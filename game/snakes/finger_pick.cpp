/*
 * Measures how far a point lies from the edge of a body and uses that to choose which body a
 * finger meets. PickBody asks DistanceToBody for each candidate, which takes the smallest
 * DistanceToLink over neighbouring bones; bodies out of reach drop out and the rest compete in a
 * single pass. Nothing is kept between calls.
 */
#include "game/snakes/finger_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

// From the point to the edge of the piece of body between two bones.
float DistanceToLink(const puzzle::Circle& a, const puzzle::Circle& b, engine::Vec2 point) {
    const engine::Vec2 along = b.centre - a.centre;
    const float lengthSquared = glm::dot(along, along);
    // Two bones on one centre would divide by zero here, so t stays 0 and the first bone's disc is
    // measured.
    const float t = lengthSquared > 0.0f
                        ? std::clamp(glm::dot(point - a.centre, along) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    const engine::Vec2 nearest = a.centre + along * t;
    // With radii 0.4 and 0.2 and t = 0.5 the edge lies at 0.3, so a point 0.5 off the spine is 0.2
    // away.
    return glm::length(point - nearest) - std::lerp(a.radius, b.radius, t);
}

}  // namespace

float DistanceToBody(std::span<const puzzle::Circle> bones, engine::Vec2 point) {
    float best = std::numeric_limits<float>::infinity();
    // A lone bone forms no link, and the loop below would leave the distance infinite.
    if (bones.size() == 1) {
        return glm::length(point - bones[0].centre) - bones[0].radius;
    }
    for (std::size_t i = 1; i < bones.size(); ++i) {
        best = std::min(best, DistanceToLink(bones[i - 1], bones[i], point));
    }
    return best;
}

std::optional<std::size_t> PickBody(std::span<const PickableBody> bodies, engine::Vec2 point,
                                    float fingerRadius) {
    struct Choice {
        std::size_t index = 0;
        bool inside = false;
        int priority = 0;
        float distance = 0.0f;
    };
    // Inside beats within reach; then higher priority; then nearer. Equal on all three, the one
    // listed first stays.
    const auto better = [](const Choice& a, const Choice& b) {
        if (a.inside != b.inside) {
            return a.inside;
        }
        if (a.priority != b.priority) {
            return a.priority > b.priority;
        }
        return a.distance < b.distance;
    };
    std::optional<Choice> best;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const float distance = DistanceToBody(bodies[i].bones, point);
        // Written as a negation so that a NaN distance is dropped as well.
        if (!(distance <= fingerRadius)) {
            continue;
        }
        const Choice choice{i, distance <= 0.0f, bodies[i].priority, distance};
        if (!best || better(choice, *best)) {
            best = choice;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return best->index;
}

}  // namespace game
