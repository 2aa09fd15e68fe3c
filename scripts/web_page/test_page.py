#!/usr/bin/env python3
"""The browser build tested as a player opens it: the page served on 127.0.0.1, opened in
headless Chromium with a new profile, played through the page's test hook and real taps.

Checks: the menu comes up (after the consent screen of a first visit); Play starts Level 1;
tapping its snakes clears it and the completion panel shows; a reload on the same profile keeps
the coins and the level and asks no consent again; the board's screenshot is not blank; the
canvas fits a phone in portrait and a desktop window; the test-ads page opens the level picker;
no "WebGL:" error, no uncaught exception and no failed download in the console all along.

Measures: the download (gzip, as served), the first frame after the page started loading, and
the frames of the largest shipped level (median and worst). The download has a budget that
fails the test; the times are reported against theirs (a loaded machine can miss them).
"""

import argparse
import json
import os
import re
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

DOWNLOAD_BUDGET = 3 * 1000 * 1000  # bytes, gzip as served, everything the page fetches
FIRST_FRAME_BUDGET_MS = 1500.0
AUDIO_STATE = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : null"
# The game is played on a phone-sized window at 1× (software WebGL draws it four times faster
# than at 2×); the canvas's fit is checked at 2× too.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True}
PHONE_2X = dict(PHONE, deviceScaleFactor=2)
# A frame moves the game's clock by at most this much (WindowDriver::kMaxRealStep): on a slow
# software renderer every wait of the game's time takes longer than it says.
MAX_GAME_STEP_MS = 100.0
DESKTOP = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}


class Failure(Exception):
    pass


PASSED = []


def passed(text):
    """One check held: counted for the closing line and said."""
    PASSED.append(text)
    print("web-test: ok: " + text, flush=True)


class Console:
    """Everything the page printed or threw, and what it downloaded, gathered from its events."""

    def __init__(self):
        self.problems = []
        self.lines = []
        self.urls = {}
        self.downloaded = {}

    def take(self, events):
        for event in events:
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                self.lines.append(text)
                if "WebGL:" in text or params["type"] == "error":
                    self.problems.append("console %s: %s" % (params["type"], text))
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text")
                self.problems.append("uncaught exception: %s" % text)
            elif method == "Log.entryAdded":
                entry = params["entry"]
                self.lines.append(entry["text"])
                if "WebGL:" in entry["text"] or entry["level"] == "error":
                    self.problems.append("browser %s: %s" % (entry["level"], entry["text"]))
            elif method == "Network.requestWillBeSent":
                self.urls[params["requestId"]] = params["request"]["url"]
            elif method == "Network.loadingFinished":
                url = self.urls.get(params["requestId"], "?")
                self.downloaded[url] = params["encodedDataLength"]
            elif method == "Network.loadingFailed":
                self.problems.append("download failed: %s (%s)" % (
                    self.urls.get(params["requestId"], "?"), params.get("errorText")))


class Game:
    """The page and the game inside it, through the page's test hook."""

    def __init__(self, page, console, base_url):
        self.page = page
        self.console = console
        self.base = base_url
        self.patience = 1.0

    def measure_pace(self):
        """How much longer than their nominal time the game's waits take on this machine."""
        self.run("page frames clear")
        time.sleep(1.5)
        intervals = self.value("state:page.frames")["intervalMs"]
        pace = statistics.median(intervals) if intervals else 1500.0
        self.patience = max(1.0, pace / MAX_GAME_STEP_MS)
        return pace

    def pump(self):
        self.console.take(self.page.events())

    def run(self, lines):
        answer = self.page.evaluate("JSON.stringify(Module.knottedTest.run(%s))" % json.dumps(lines))
        self.pump()
        if answer in (None, "null"):
            raise Failure("the page's test hook did not answer (%s)" % lines)
        return json.loads(answer)

    def value(self, what):
        """What a probe (`pref:Coins`, `active:Play`, `state:level.currentLevel`) reads now."""
        answer = self.run('expect %s != "\u241f"' % what)
        records = [r for r in answer["out"] if isinstance(r, dict) and "actual" in r]
        if answer["status"] == 2 and "no object named" in answer["error"]:
            return None  # not built yet, or gone with its scene
        if answer["status"] == 2 or not records:
            raise Failure("cannot read %s: %s" % (what, answer["error"].strip()))
        return records[-1]["actual"]

    def wait_for(self, what, test, timeout, poll=0.25, refuse=None):
        """Polls until test(value of `what`) holds; fails when `refuse` (a probe) reads true."""
        timeout *= self.patience
        deadline = time.monotonic() + timeout
        while True:
            value = self.value(what)
            if test(value):
                return value
            if refuse and self.value(refuse) is True:
                raise Failure("%s showed while waiting for %s" % (refuse, what))
            if time.monotonic() > deadline:
                raise Failure("%s still %r after %d s" % (what, value, timeout))
            time.sleep(poll)

    def open(self, path):
        self.leave()
        self.page.navigate(self.base + path)
        self.wait_loaded()

    def reload(self):
        self.leave()
        self.page.reload()
        self.wait_loaded()

    def leave(self):
        # The document being left still answers until the next one replaces it.
        self.page.evaluate("window.knottedLeft = true")

    def wait_loaded(self, timeout=90):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            try:
                ms = self.page.evaluate(
                    "!window.knottedLeft && window.Module && Module.firstFrameMs || 0")
            except browser.BrowserError:
                ms = 0  # the page is between documents
            if ms:
                return ms
            if time.monotonic() > deadline:
                raise Failure("no first frame %d s after opening the page" % timeout)
            time.sleep(0.1)

    def wait_js(self, expression, test, timeout, what):
        """Polls a JavaScript expression of the page until test(value) holds."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.page.evaluate(expression)
            self.pump()
            if test(value):
                return value
            if time.monotonic() > deadline:
                raise Failure("%s: still %r after %d s" % (what, value, timeout))
            time.sleep(0.1)

    def canvas_box(self):
        return self.page.evaluate(
            "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
            " return {x: r.x, y: r.y, width: r.width, height: r.height, pixelsWide: c.width,"
            " pixelsHigh: c.height, ratio: devicePixelRatio, viewWide: innerWidth,"
            " viewHigh: innerHeight}; })()")

    def press(self, name, how):
        """Presses an interface object where the page shows it, with a finger or the mouse."""
        at = self.value("onPage:" + name)
        if not at:
            raise Failure("%s is not on the page" % name)
        box = self.canvas_box()
        x, y = box["x"] + at["x"], box["y"] + at["y"]
        (self.page.tap if how == "touch" else self.page.click)(x, y)
        self.pump()

    def close_ads(self, settle=2.0, timeout=40):
        """Waits out a full-screen advertisement, if one shows, and closes it with its X. An ad
        asked for at a press comes up a moment later (the game waits 0.2 s of real time, and
        frames are slow here), so a quiet `settle` seconds pass before none is assumed."""
        quiet_until = time.monotonic() + settle * self.patience
        while self.value("active:adScreen") is not True:
            if time.monotonic() > quiet_until:
                return
            time.sleep(0.1)
        timeout *= self.patience
        deadline = time.monotonic() + timeout
        while self.value("active:adScreen") is True:
            if self.value("active:CloseAd") is True:
                self.press("CloseAd", "touch")
            if time.monotonic() > deadline:
                raise Failure("an advertisement still shows after %d s" % timeout)
            time.sleep(0.25)

    def screenshot(self, file):
        shot = self.page.screenshot()
        with open(file, "wb") as f:
            f.write(shot)
        return shot

    def persisted(self, timeout=10):
        deadline = time.monotonic() + timeout
        while self.page.evaluate("Module.persistentFolder.busy()"):
            if time.monotonic() > deadline:
                raise Failure("saved progress still being stored after %d s" % timeout)
            time.sleep(0.05)


def set_viewport(page, metrics):
    page.call("Emulation.setDeviceMetricsOverride", metrics)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": metrics["mobile"], "maxTouchPoints": 5})
    # A real browser tells the page of a new size or density (resize, or the density query
    # page.js watches); an emulated one does not, so the page is told as a browser would.
    page.evaluate("window.dispatchEvent(new Event('resize'))")


def largest_level(content):
    """The shipped level with the most snakes: (number in play order, file, snakes)."""
    with open(os.path.join(content, "levels", "catalogue.json")) as f:
        catalogue = json.load(f)
    best = None
    for number, name in enumerate(catalogue["levels"], start=1):
        with open(os.path.join(content, "levels", name)) as f:
            snakes = len(json.load(f)["snakes"])
        if best is None or snakes > best[2]:
            best = (number, name, snakes)
    return best, len(catalogue["levels"]), len(catalogue["bossLevels"])


def answer_consent(game, timeout):
    """Agrees with a finger to the consent screen, if one comes before the menu; its name."""
    deadline = time.monotonic() + timeout * game.patience
    while time.monotonic() < deadline:
        for name in ("consentAgree", "Yes"):
            if game.value("active:" + name) is True:
                game.press(name, "touch")
                return name
        if game.value("active:Play") is True:
            return None
        time.sleep(0.2)
    raise Failure("neither the consent screen nor the menu came up in %d s" % timeout)


def check_fits(game, metrics, wide):
    """The canvas fills a phone's screen, or stands as a 9:16 column in a wide window, and draws
    at the screen's full resolution."""
    set_viewport(game.page, metrics)
    time.sleep(0.6)
    box = game.canvas_box()
    want_width = metrics["width"] if not wide else round(metrics["height"] * 9 / 16)
    if abs(box["width"] - want_width) > 1 or abs(box["height"] - metrics["height"]) > 1:
        raise Failure("canvas is %gx%g in a %dx%d window; wanted %dx%d" % (
            box["width"], box["height"], metrics["width"], metrics["height"], want_width,
            metrics["height"]))
    if wide and abs(box["x"] - (metrics["width"] - want_width) / 2) > 1:
        raise Failure("the canvas column is not centred (x %g)" % box["x"])
    ratio = metrics["deviceScaleFactor"]
    if abs(box["pixelsWide"] - box["width"] * ratio) > 2 or abs(box["pixelsHigh"] - box["height"] * ratio) > 2:
        raise Failure("canvas draws %dx%d pixels for %gx%g at ratio %g" % (
            box["pixelsWide"], box["pixelsHigh"], box["width"], box["height"], ratio))
    return box


def not_blank(shot, box, ratio):
    """False for a canvas of one colour (or nearly): the board must show its snakes."""
    area = tuple(int(v * ratio) for v in (box["x"], box["y"], box["x"] + box["width"],
                                          box["y"] + box["height"]))
    counts = png.colour_counts(shot, area, step=3)
    total = sum(counts.values())
    commonest = max(counts.values()) if counts else 0
    return len(counts) >= 64 and commonest < 0.9 * total, len(counts), commonest / max(total, 1)


def frames_summary(frames):
    def stats(values):
        return {"median": round(statistics.median(values), 2), "worst": round(max(values), 2)}
    return {"frames": len(frames["intervalMs"]), "intervalMs": stats(frames["intervalMs"]),
            "workMs": stats(frames["workMs"])}


def play(game, out, content, figures):
    console = game.console
    level, normal_levels, boss_levels = largest_level(content)

    # A first visit on a phone: consent, splash, menu.
    set_viewport(game.page, PHONE)
    game.open("/?test")
    figures["firstFrameMs"] = round(game.page.evaluate("Module.firstFrameMs"), 1)
    figures["downloadBytes"] = dict(console.downloaded)
    figures["framePaceMs"] = round(game.measure_pace(), 1)
    print("web-test: frames come every %.0f ms here; waits of the game's time get %.1f times"
          " as long" % (figures["framePaceMs"], game.patience), flush=True)
    # The sound is open by now, and held by the browser until the player acts on the page.
    sound = game.wait_js(AUDIO_STATE, lambda v: v is not None, 10, "the sound output")
    if sound != "suspended":
        raise Failure("the sound is %s before the first tap" % sound)
    consent = answer_consent(game, 30)
    if not consent:
        raise Failure("no consent screen on a first visit")
    game.wait_js(AUDIO_STATE, lambda v: v == "running", 10, "the sound after the first tap")
    passed("the sound waits for the first tap and plays after it")
    game.wait_for("active:Play", lambda v: v is True, 30)
    figures["fitsPhone"] = check_fits(game, PHONE_2X, wide=False)
    set_viewport(game.page, PHONE)
    passed("the canvas fills a phone's screen in portrait, at its full resolution")
    game.screenshot(os.path.join(out, "menu_phone.png"))
    passed("the menu came up after the consent screen (%s, pressed by touch)" % consent)

    # Play starts Level 1; its snakes are tapped until the completion panel shows.
    game.press("Play", "touch")
    game.wait_for("text:levelText", lambda v: v == "Level 1", 20)
    game.wait_for("state:level.stopInput", lambda v: v is False, 20)
    box = game.canvas_box()
    shot = game.screenshot(os.path.join(out, "board_phone.png"))
    shown, colours, share = not_blank(shot, box, PHONE["deviceScaleFactor"])
    if not shown:
        raise Failure("the board's screenshot is blank (%d colours, one covers %.0f%%)" % (
            colours, share * 100))
    passed("Play started Level 1; the board shows (%d colours)" % colours)
    # The browser's back navigation is the back button: it pauses play (an interstitial may
    # come with the pause), and Resume goes on.
    game.page.evaluate("history.back()")
    game.wait_for("active:pausePanel", lambda v: v is True, 10)
    game.close_ads()
    game.press("Resume", "touch")
    game.close_ads()
    game.wait_for("active:pausePanel", lambda v: v is not True, 10)
    game.wait_for("state:level.stopInput", lambda v: v is False, 20)
    passed("the browser's back navigation pauses play; Resume (by touch) goes on")
    deadline = time.monotonic() + 60 * game.patience
    taps = 0
    while game.value("active:levelCompletePanel") is not True:
        if game.run("tap free")["status"] == 0:
            taps += 1
        if time.monotonic() > deadline:
            raise Failure("Level 1 not cleared after %d taps in 60 s" % taps)
        time.sleep(0.3)
    coins = game.value("pref:Coins")
    reached = game.value("pref:TangleSnakeLevel")
    if reached != 2 or not coins:
        raise Failure("after Level 1: level %r, coins %r" % (reached, coins))
    passed("%d taps cleared Level 1; the completion panel shows (%d coins)" % (taps, coins))

    # The same profile, reloaded: the progress is kept and consent is not asked again.
    game.persisted()
    game.reload()
    figures["firstFrameReloadMs"] = round(game.page.evaluate("Module.firstFrameMs"), 1)
    game.wait_for("active:Play", lambda v: v is True, 30, refuse="active:" + consent)
    kept = (game.value("pref:Coins"), game.value("pref:TangleSnakeLevel"))
    if kept != (coins, reached):
        raise Failure("after a reload: coins and level %r, before it %r" % (kept, (coins, reached)))
    passed("a reload kept %d coins and Level %d, and asked no consent again" % kept)

    # The largest shipped level: frames while the board rests, then while snakes leave.
    game.run("pref TangleSnakeLevel %d" % level[0])
    game.press("Play", "touch")
    game.wait_for("text:levelText", lambda v: v == "Level %d" % level[0], 20)
    # A board this full draws slower than the menu did: the waits follow its pace.
    game.measure_pace()
    game.wait_for("state:level.stopInput", lambda v: v is False, 20)
    game.run("page frames clear")
    time.sleep(3)
    for _ in range(6):
        game.run("tap free")
        time.sleep(0.4)
    figures["largestLevel"] = {"level": level[0], "file": level[1], "snakes": level[2]}
    figures["largestLevel"].update(frames_summary(game.value("state:page.frames")))
    print("web-test: frames of level %d (%d snakes) measured" % (level[0], level[2]), flush=True)

    # A desktop window: the column, and the test-ads page's level picker by mouse.
    figures["fitsDesktop"] = check_fits(game, DESKTOP, wide=True)
    game.screenshot(os.path.join(out, "board_desktop.png"))
    passed("the canvas stands as a centred 9:16 column in a desktop window")
    game.open("/test-ads.html?test")
    game.wait_for("active:Play", lambda v: v is True, 30, refuse="active:" + consent)
    if game.value("active:AddCoins") is not True:
        raise Failure("the test-ads page has no +1000 coins button")
    game.press("testLevelBtn", "mouse")
    game.wait_for("state:picker.active", lambda v: v is True, 10)
    captions = game.value("state:picker.captions")
    if len(captions) != normal_levels + boss_levels or captions[0] != "1":
        raise Failure("the level picker lists %d levels, first %r" % (len(captions), captions[:1]))
    game.screenshot(os.path.join(out, "picker_desktop.png"))
    passed("the test-ads page's level picker lists %d levels (opened by mouse)" %
          len(captions))

    # A broken catalogue is reported as on the desktop, and the game goes on: the browser build
    # catches what the JSON reader throws.
    game.page.evaluate(
        "(() => { const fs = Module.FS; try { fs.mkdir('/tmp/broken'); } catch (e) {}"
        " fs.writeFile('/tmp/broken/catalogue.json', '{\"levels\": [\"level001'); })()")
    reported = game.value("log:is not valid JSON")
    game.run("levels /tmp/broken")
    if game.value("log:is not valid JSON") <= reported:
        raise Failure("a broken catalogue was not reported")
    game.run("levels /content/levels")
    game.wait_for("active:Play", lambda v: v is True, 10)
    passed("a broken catalogue is reported and the game goes on")

    game.pump()
    if console.problems:
        raise Failure("the console shows problems:\n  " + "\n  ".join(console.problems[:20]))
    passed("no WebGL error, uncaught exception or failed download in the console")


def report(figures):
    total = sum(figures["downloadBytes"].values())
    figures["downloadTotal"] = total
    print("web-test: download %.2f MB gzip in all (budget %.1f MB):" % (total / 1e6,
                                                                          DOWNLOAD_BUDGET / 1e6))
    for url, size in sorted(figures["downloadBytes"].items(), key=lambda kv: -kv[1]):
        print("  %9d  %s" % (size, re.sub(r"^https?://[^/]+", "", url)))
    first = figures["firstFrameMs"]
    print("web-test: first frame %.0f ms after the page started loading (budget %.0f ms%s);"
          " after a reload %.0f ms" % (first, FIRST_FRAME_BUDGET_MS,
                                      "" if first <= FIRST_FRAME_BUDGET_MS else ", MISSED",
                                      figures["firstFrameReloadMs"]))
    largest = figures["largestLevel"]
    print("web-test: level %d (%d snakes), %d frames: between frames median %.1f ms, worst %.1f"
          " ms; a frame's own work median %.1f ms, worst %.1f ms" % (
              largest["level"], largest["snakes"], largest["frames"],
              largest["intervalMs"]["median"], largest["intervalMs"]["worst"],
              largest["workMs"]["median"], largest["workMs"]["worst"]))
    if total > DOWNLOAD_BUDGET:
        print("web-test: FAILED: the download is over its budget")
        return False
    passed("the download is within its budget")
    return True


def main():
    parser = argparse.ArgumentParser(description="Tests the browser build in headless Chromium.")
    parser.add_argument("page", help="the built page folder (build/web/page)")
    parser.add_argument("--content", required=True, help="the content folder the page ships")
    parser.add_argument("--out", required=True, help="where screenshots and figures go")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    server = serve.start(args.page)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    figures = {}
    console = Console()
    ok = False
    with tempfile.TemporaryDirectory(prefix="knotted-web-test-") as profile:
        with browser.Browser.start(profile) as chromium:
            game = Game(chromium.new_page(), console, base)
            try:
                play(game, args.out, args.content, figures)
                ok = True
            except (Failure, browser.BrowserError) as problem:
                print("web-test: FAILED: %s" % problem)
                try:
                    game.screenshot(os.path.join(args.out, "failure.png"))
                except browser.BrowserError:
                    pass
                print("web-test: the page's last lines:\n  " + "\n  ".join(console.lines[-25:]))
    server.shutdown()
    if ok:
        ok = report(figures)
        with open(os.path.join(args.out, "figures.json"), "w") as f:
            json.dump(figures, f, indent=2)
    print("%d passed, %d failed" % (len(PASSED), 0 if ok else 1))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
