"""Headless Chromium driven over the DevTools protocol through a pipe (--remote-debugging-pipe),
with nothing but Python's standard library: no browser download, no driver program.

    with Browser.start(profile_dir) as browser:
        page = browser.new_page()
        page.navigate("http://127.0.0.1:8000/")
        page.evaluate("1 + 1")
"""

import base64
import fcntl
import json
import os
import shutil
import subprocess
import threading
import time

# The flags a quiet, offline headless browser needs here: no first-run pages, no background
# traffic to outside hosts (this machine refuses them), no GPU (WebGL 2 runs on SwiftShader).
FLAGS = [
    "--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--disable-quic", "--no-first-run", "--no-default-browser-check",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-extensions", "--disable-default-apps", "--mute-audio",
    # A page no window covers or hides still draws at the display's pace.
    "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
]


class BrowserError(Exception):
    pass


def find_chromium():
    """The chromium named by $CHROMIUM, else the first of the usual names on PATH."""
    named = os.environ.get("CHROMIUM")
    if named:
        found = shutil.which(named)
        if not found:
            raise BrowserError("CHROMIUM=%s is not a program" % named)
        return found
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise BrowserError("no chromium on PATH (scripts/deps browser installs it, or set CHROMIUM)")


class Browser:
    def __init__(self, process, to_browser, from_browser):
        self.process = process
        self._out = os.fdopen(to_browser, "wb", buffering=0)
        self._in = os.fdopen(from_browser, "rb", buffering=0)
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._events = []
        self._arrived = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    @classmethod
    def start(cls, profile_dir, window=(540, 960), extra_flags=()):
        chromium = find_chromium()
        to_child_r, to_child_w = os.pipe()
        from_child_r, from_child_w = os.pipe()

        def pipes_on_3_and_4():
            # DevTools reads commands on fd 3 and answers on fd 4.
            read = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
            write = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)
            os.dup2(read, 3)
            os.dup2(write, 4)

        flags = FLAGS + ["--remote-debugging-pipe", "--user-data-dir=" + profile_dir,
                         "--window-size=%d,%d" % window] + list(extra_flags)
        # Chromium will not start as root with its sandbox; a normal user keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        process = subprocess.Popen([chromium] + flags + ["about:blank"], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=pipes_on_3_and_4,
                                   # Python's own descriptors are not inherited anyway; 3 and 4
                                   # must be.
                                   close_fds=False)
        os.close(to_child_r)
        os.close(from_child_w)
        return cls(process, to_child_w, from_child_r)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.call("Browser.close", timeout=10)
            except BrowserError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for f in (self._out, self._in):
            try:
                f.close()
            except OSError:
                pass

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = self._in.read(65536)
            except OSError:
                chunk = b""
            if not chunk:
                with self._arrived:
                    self._replies["closed"] = True
                    self._arrived.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                with self._arrived:
                    if "id" in data:
                        self._replies[data["id"]] = data
                    else:
                        self._events.append(data)
                    self._arrived.notify_all()

    def send(self, method, params=None, session=None):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            message = {"id": ident, "method": method, "params": params or {}}
            if session:
                message["sessionId"] = session
            self._out.write(json.dumps(message).encode() + b"\0")
        return ident

    def call(self, method, params=None, session=None, timeout=60):
        ident = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        with self._arrived:
            while ident not in self._replies:
                if "closed" in self._replies:
                    raise BrowserError("the browser went away during %s" % method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("no answer to %s in %d s" % (method, timeout))
                self._arrived.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def take_events(self):
        with self._arrived:
            events, self._events = self._events, []
        return events

    def new_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})
        return Page(self, session["sessionId"])


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Page.bringToFront")
        self.call("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.call("Page.reload", {"ignoreCache": False})

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression (promises awaited); raises on an exception."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("%s: %s" % (expression[:60], text))
        return result["result"].get("value")

    def screenshot(self):
        """The page as a PNG (bytes)."""
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])

    def events(self):
        """The events of this page since the last call."""
        return [e for e in self.browser.take_events() if e.get("sessionId") == self.session]

    def tap(self, x, y):
        """A finger down and up at (x, y) in CSS pixels."""
        point = [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y):
        """A left mouse press and release at (x, y) in CSS pixels."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "clickCount": 1})
