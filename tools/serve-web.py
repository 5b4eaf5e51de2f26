#!/usr/bin/env python3
"""Serves the built site (build/web) the way a host should:
    python3 tools/serve-web.py [--host 127.0.0.1] [--port 8765] SITE

Only regular files inside SITE are served: a path with '..', a backslash, a
NUL, an encoded slash, or one that leads out of SITE through a link is
refused. A file's brotli or gzip copy beside it (file.br, file.gz) goes to
a browser that accepts it. Content-hashed names (name.0123456789.ext) may be
kept forever; every other file (the page, the service worker, the manifest,
the icons) is checked again on each use, by its ETag.
"""

import argparse
import email.utils
import hashlib
import mimetypes
import os
import re
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z0-9]+$")
IMMUTABLE = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"
# Best first: brotli is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
}


def resolve(root, target):
    """The file under root a request's target names, or None when refused."""
    path = urlsplit(target).path
    if not path.startswith("/") or "%2f" in path.lower() or "%5c" in path.lower():
        return None
    parts = unquote(path).split("/")[1:]
    if any(part in ("..", ".") or "\\" in part or "\0" in part or ":" in part for part in parts):
        return None
    relative = "/".join(part for part in parts if part) or "index.html"
    if path.endswith("/") and relative != "index.html":
        relative += "/index.html"
    return inside(root, os.path.join(root, relative))


def inside(root, path):
    """path with its links followed, when that is a file under root."""
    real = os.path.realpath(path)
    if os.path.commonpath([root, real]) != root or not os.path.isfile(real):
        return None
    return real


def accepted(header):
    """The encodings a request's Accept-Encoding allows (q=0 refuses one)."""
    allowed = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q=") and float(quality[2:] or 0) == 0:
            continue
        allowed.add(name.strip().lower())
    return allowed


class SiteHandler(BaseHTTPRequestHandler):
    server_version = "Skyquill"
    root = ""

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def respond(self, send_body):
        found = resolve(self.root, self.path)
        if found is None:
            self.send_error(HTTPStatus.NOT_FOUND)
            return
        encoding, body_path = self.pick_encoding(found)
        with open(body_path, "rb") as body:
            content = body.read()
        tag = '"%s"' % hashlib.sha256(content).hexdigest()[:20]
        if self.headers.get("If-None-Match") == tag:
            self.send_response(HTTPStatus.NOT_MODIFIED)
            self.send_common_headers(found, tag)
            self.end_headers()
            return
        self.send_response(HTTPStatus.OK)
        self.send_common_headers(found, tag)
        self.send_header("Content-Type", self.content_type(found))
        self.send_header("Content-Length", str(len(content)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            self.wfile.write(content)

    def pick_encoding(self, found):
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            copy = inside(self.root, found + suffix) if encoding in allowed else None
            if copy:
                return encoding, copy
        return None, found

    def send_common_headers(self, found, tag):
        hashed = HASHED.search(os.path.basename(found)) is not None
        self.send_header("Cache-Control", IMMUTABLE if hashed else REVALIDATE)
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(found), usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")

    @staticmethod
    def content_type(found):
        extension = os.path.splitext(found)[1]
        return TYPES.get(extension) or mimetypes.guess_type(found)[0] or "application/octet-stream"

    def log_message(self, format, *args):
        if os.environ.get("SKYQUILL_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serves the built site with its compressed copies and cache headers.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("site")
    options = parser.parse_args()
    SiteHandler.root = os.path.realpath(options.site)
    if not os.path.isfile(os.path.join(SiteHandler.root, "index.html")):
        sys.exit(f"serve-web: no index.html in {options.site}; make web builds it")
    server = ThreadingHTTPServer((options.host, options.port), SiteHandler)
    port = server.server_address[1]
    if options.host == "0.0.0.0":
        print(f"Skyquill on port {port} of every address of this machine, as http://<its address>:{port}/", flush=True)
    else:
        print(f"Skyquill at http://{options.host}:{port}/", flush=True)
    print("Ctrl-C stops", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
