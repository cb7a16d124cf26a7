#!/usr/bin/python3
"""A local analytics collector for scripts/analytics_session: accepts the game's JSON
batches on POST /events (200), refuses them with 503 while the file named by --down exists,
never answers those that come while the file named by --stall exists, and appends every event it
accepts to --out as one JSON line, repeats included; while the file named by --hold exists it
keeps a batch's events but never answers."""
import argparse
import json
import os
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--down", required=True)
    parser.add_argument("--hold", default="")
    parser.add_argument("--stall", default="")
    args = parser.parse_args()

    class Handler(BaseHTTPRequestHandler):
        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            # A stalled request is never answered: the game gives up on it.
            while args.stall and os.path.exists(args.stall):
                time.sleep(3600)
            if os.path.exists(args.down):
                self.send_response(503)
                self.end_headers()
                return
            try:
                events = json.loads(body)["events"]
            except (ValueError, KeyError, TypeError):
                self.send_response(400)
                self.end_headers()
                return
            with open(args.out, "a", encoding="utf-8") as out:
                for event in events:
                    event["service"] = self.path
                    out.write(json.dumps(event) + "\n")
            # Kept, and the answer never comes: the game must send the batch again.
            while args.hold and os.path.exists(args.hold):
                time.sleep(3600)
            self.send_response(200)
            self.end_headers()

        def log_message(self, *_):
            pass

    ThreadingHTTPServer.daemon_threads = True
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(args.port_file, "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()
