#!/usr/bin/env python3
"""An FTP server on 127.0.0.1 for the upload tests.

ftp_server.py HOME USER PASSWORD LOG [MODE]

Serves HOME to USER (full rights) on a free port, which it prints on the first line of its
output. Every file it receives completely is named on a line of LOG as it was stored, before
any rename. MODE "break" closes the data connection after the first block of every upload;
"silent" accepts connections and never answers.
"""
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    home, user, password, log_path = sys.argv[1:5]
    mode = sys.argv[5] if len(sys.argv) > 5 else ""
    if mode == "silent":
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(5)
        print(listener.getsockname()[1], flush=True)
        held = []
        while True:
            held.append(listener.accept()[0])

    class LoggingHandler(FTPHandler):
        def on_file_received(self, file):
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(file.rsplit("/", 1)[-1] + "\n")

    class BreakingDTP(DTPHandler):
        def handle_read(self):
            DTPHandler.handle_read(self)
            if not self._closed:
                self._resp = ("426 Connection closed; transfer aborted.", print)
                self.close()

        handle_read_event = handle_read

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, home, perm="elradfmwMT")
    LoggingHandler.authorizer = authorizer
    LoggingHandler.auth_failed_timeout = 0.01  # a refused login answers at once
    if mode == "break":
        LoggingHandler.dtp_handler = BreakingDTP
    server = FTPServer(("127.0.0.1", 0), LoggingHandler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
