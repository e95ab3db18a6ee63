#!/usr/bin/env python3
"""Serves the web build (build/web) over HTTP and prints its address.

usage: web-serve.py [--host HOST] [--port PORT] [--dir DIR]
  --host  address to listen on (default 127.0.0.1; 0.0.0.0 to try it from a phone on the
          same network)
  --port  port (default 8000; 0 picks a free one)
  --dir   folder to serve (default build/web)
Only the files of the build are served: the page, the game, the manifest, the icons and
the service worker; gzip-compressed to browsers that take it.
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import socket
import sys
from pathlib import Path

SERVED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".png"}
TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".data": "application/octet-stream", ".js": "text/javascript"}


COMPRESSED = {}  # path: (modification time, gzip bytes)


def compressed(path):
    mtime = os.stat(path).st_mtime_ns
    cached = COMPRESSED.get(path)
    if not cached or cached[0] != mtime:
        cached = (mtime, gzip.compress(Path(path).read_bytes(), 9, mtime=0))
        COMPRESSED[path] = cached
    return cached[1]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if not (path.endswith("/") or Path(path).suffix in SERVED) or "/CMakeFiles/" in path:
            self.send_error(404)
            return None
        local = self.translate_path(self.path)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        if os.path.isfile(local) and "gzip" in self.headers.get("Accept-Encoding", "") \
                and "If-Modified-Since" not in self.headers:
            body = compressed(local)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(local))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Last-Modified", self.date_time_string(int(os.stat(local).st_mtime)))
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()

    def list_directory(self, path):
        self.send_error(404)
        return None

    def end_headers(self):
        # The service worker decides what is kept; the browser's own cache asks every time.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def network_address():
    """This machine's address on its network (a UDP socket's own end; nothing is sent)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("10.255.255.255", 1))
        return probe.getsockname()[0]
    except OSError:
        return socket.gethostname()
    finally:
        probe.close()


def main() -> int:
    parser = argparse.ArgumentParser(description="Serves the web build and prints its address.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--dir", default="build/web")
    options = parser.parse_args()
    folder = Path(options.dir)
    if not (folder / "index.html").is_file():
        print(f"web-serve: no web build in {folder} (run make web)", file=sys.stderr)
        return 1
    handler = functools.partial(Handler, directory=str(folder))
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    host, port = server.server_address[:2]
    shown = network_address() if host == "0.0.0.0" else host
    print(f"Dropshaft is served at http://{shown}:{port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
