#!/usr/bin/env python3
"""Serves the browser version's site folder (build/web) over HTTP and prints its address.

usage: web-serve.py [--host HOST] [--port PORT] [--dir DIR] [--max-age SECONDS] [--idle SECONDS]
  --host     address to listen on (default 127.0.0.1; 0.0.0.0 to try it from a phone on the
             same network)
  --port     port (default 8000; 0 picks a free one)
  --dir      folder to serve (default build/web)
  --max-age  let browsers keep files this long without asking (default 0: they ask every
             time), as common static hosts do
  --idle     close a connection that sends nothing this long (default 20)
Only regular files inside the folder are served (no listings, nothing reached through a
link out of it), gzip-compressed to browsers that take it (each file compressed once).
Every answer says nosniff and carries the page's Content-Security-Policy; a request that
is not a plain path gets 400, anything else not served 404; idle connections are closed.
"""
import argparse
import email.utils
import gzip
import http
import http.server
import os
import socket
import stat
import sys
import threading
import urllib.parse
from pathlib import Path

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
         ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json"}
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".webmanifest", ".data", ".json"}
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data: blob:; "
          "connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; "
          "form-action 'none'; frame-ancestors 'none'")
BUILD_TREE = {"CMakeFiles"}  # never served, should a build tree be pointed at
IDLE_SECONDS = 20
MAX_PATH = 1024


class Compressed:
    """Each file's gzip bytes, made once per version of the file (its size and time)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.made = {}  # path: (size, mtime, bytes)
        self.making = {}  # path: lock of the one thread compressing it

    def get(self, path, st):
        key = (st.st_size, st.st_mtime_ns)
        with self.lock:
            made = self.made.get(path)
            if made and made[:2] == key:
                return made[2]
            making = self.making.setdefault(path, threading.Lock())
        with making:
            with self.lock:
                made = self.made.get(path)
                if made and made[:2] == key:
                    return made[2]
            body = gzip.compress(Path(path).read_bytes(), 9, mtime=0)
            with self.lock:
                self.made[path] = key + (body,)
            return body


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    max_age = 0
    compressed = Compressed()
    timeout = IDLE_SECONDS  # a connection idle this long is closed
    protocol_version = "HTTP/1.1"
    server_version = "dropshaft-serve"
    sys_version = ""

    def handle(self):
        try:
            super().handle()
        except (ConnectionError, TimeoutError):
            pass  # the browser went away mid-answer

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def local_file(self):
        """The regular file inside the folder the request names, (path, stat); or an HTTP error code."""
        target = self.path.split("?", 1)[0].split("#", 1)[0]
        if not target.startswith("/") or len(target) > MAX_PATH:
            return 400
        try:
            decoded = urllib.parse.unquote(target, errors="strict")
        except UnicodeDecodeError:
            return 400
        if "\0" in decoded or "\\" in decoded or any(ord(c) < 32 for c in decoded):
            return 400
        parts = [p for p in decoded.split("/") if p]
        if any(p in (".", "..") or p.startswith(".") or p in BUILD_TREE for p in parts):
            return 404
        if decoded.endswith("/"):
            parts.append("index.html")
        if not parts:
            parts = ["index.html"]
        root = os.path.realpath(self.root)
        path = os.path.join(root, *parts)
        try:
            real = os.path.realpath(path)
            st = os.lstat(path)
        except (OSError, ValueError):
            return 404
        # No link anywhere on the way: what is served is what the folder itself holds.
        if real != path or os.path.commonpath([root, real]) != root or not stat.S_ISREG(st.st_mode):
            return 404
        if Path(path).suffix not in TYPES:
            return 404
        return path, st

    def answer(self, with_body):
        found = self.local_file()
        if isinstance(found, int):
            self.fail(found)
            return
        path, st = found
        suffix = Path(path).suffix
        gzipped = suffix in COMPRESSIBLE and "gzip" in self.headers.get("Accept-Encoding", "")
        try:
            body = self.compressed.get(path, st) if gzipped else Path(path).read_bytes()
        except OSError:
            self.fail(404)
            return
        modified = email.utils.formatdate(st.st_mtime, usegmt=True)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.common_headers()
            self.send_header("Last-Modified", modified)
            self.end_headers()
            return
        self.send_response(200)
        self.common_headers()
        self.send_header("Content-Type", TYPES[suffix])
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def common_headers(self):
        self.send_header("Cache-Control", f"max-age={self.max_age}" if self.max_age else "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Content-Security-Policy", POLICY)

    def fail(self, code):
        body = f"{code} {http.HTTPStatus(code).phrase}\n".encode()
        self.send_response(code)
        self.common_headers()
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_error(self, code, message=None, explain=None):
        # The base class's own errors (a malformed request line, a method it lacks).
        self.close_connection = True
        try:
            self.fail(400 if code < 500 and code != 404 else code)
        except OSError:
            pass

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
    parser.add_argument("--max-age", type=int, default=0)
    parser.add_argument("--idle", type=float, default=IDLE_SECONDS)
    options = parser.parse_args()
    folder = Path(options.dir)
    if not (folder / "index.html").is_file():
        print(f"web-serve: no web build in {folder} (run make web)", file=sys.stderr)
        return 1
    Handler.root = str(folder)
    Handler.max_age = max(0, options.max_age)
    Handler.timeout = max(0.5, options.idle)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    http.server.ThreadingHTTPServer.daemon_threads = True
    server = http.server.ThreadingHTTPServer((options.host, options.port), Handler)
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
