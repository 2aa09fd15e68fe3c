#!/usr/bin/env python3
"""Serves the browser build's page folder on 127.0.0.1, as a static host would.

Every file is sent gzip-compressed when the browser accepts it (compressed once, when the
server starts, so no request waits for it), with the types browsers insist on (application/wasm
for streaming compilation). Only files inside the folder are served. `scripts/web --serve` runs
this; scripts/web-test starts it on a free port.
"""

import argparse
import gzip
import http.server
import os
import sys
import threading
from functools import partial

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}


class PageFiles:
    """The folder's files as the server sends them: their bytes and their gzip form."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.files = {}
        for name in sorted(os.listdir(self.folder)):
            path = os.path.join(self.folder, name)
            if os.path.isfile(path) and os.path.splitext(name)[1] in TYPES:
                with open(path, "rb") as f:
                    raw = f.read()
                self.files["/" + name] = (raw, gzip.compress(raw, compresslevel=9, mtime=0))

    def lookup(self, url_path):
        path = url_path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            path = "/index.html"
        return path, self.files.get(path)


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "KnottedPage"
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, files, quiet, **kwargs):
        self.page_files = files
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.send_file(head=False)

    def do_HEAD(self):
        self.send_file(head=True)

    def send_file(self, head):
        path, entry = self.page_files.lookup(self.path)
        if entry is None:
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head:
                self.wfile.write(body)
            return
        raw, packed = entry
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        body = packed if accepts_gzip else raw
        self.send_response(200)
        self.send_header("Content-Type", TYPES[os.path.splitext(path)[1]])
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if accepts_gzip:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("serve: %s\n" % (format % args))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection it no longer needs is no error of the page's.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def start(folder, port=0, quiet=True):
    """Starts serving `folder` in a thread; returns the server (its address in server_address)."""
    files = PageFiles(folder)
    if "/index.html" not in files.files:
        raise SystemExit("serve: no index.html in %s: build the page first (scripts/web)" % folder)
    server = Server(("127.0.0.1", port), partial(Handler, files=files, quiet=quiet))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8024)
    args = parser.parse_args()
    server = start(args.folder, args.port, quiet=False)
    host, port = server.server_address[:2]
    print("Knotted is served at http://%s:%d/ (test advertisements: http://%s:%d/test-ads.html);"
          " Ctrl+C stops it." % (host, port, host, port), flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
