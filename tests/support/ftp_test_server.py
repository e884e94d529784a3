#!/usr/bin/python3
"""A local FTP server for the upload tests.

Serves one user with a password and an anonymous user, both with full rights
on a home folder, on 127.0.0.1 at a free port, which it prints as "PORT <n>"
once it listens. With --cert and --key it demands TLS on the control
connection. With --drop-after N it closes the whole session once an
upload has brought N bytes.
"""

import argparse
import warnings
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--home", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--drop-after", type=int, default=0)
    args = parser.parse_args()

    warnings.simplefilter("ignore")
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.home, perm="elradfmwMT")
    authorizer.add_anonymous(args.home, perm="elradfmwMT")

    base = FTPHandler
    if args.cert:
        from pyftpdlib.handlers import TLS_FTPHandler

        base = TLS_FTPHandler

    drop_after = args.drop_after

    class DroppingDTPHandler(DTPHandler):
        received = 0

        def handle_read(self):
            DTPHandler.handle_read(self)
            DroppingDTPHandler.received = self.tot_bytes_received
            if drop_after and self.tot_bytes_received >= drop_after:
                control = self.cmd_channel
                self.close()
                control.close()

        # The base class reads through this name.
        handle_read_event = handle_read

    class Handler(base):
        if args.cert:
            # Protected data connections of this server library break off
            # on some OpenSSL versions: the data goes in the clear, the
            # control connection stays under TLS, which the login needs.
            def ftp_PROT(self, line):
                self.respond("536 PROT P not supported here.")

    Handler.authorizer = authorizer
    # A refused login is answered at once, not after the usual pause.
    Handler.auth_failed_timeout = 0
    Handler.passive_ports = None
    Handler.permit_foreign_addresses = False
    if drop_after:
        Handler.dtp_handler = DroppingDTPHandler
    if args.cert:
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = False

    import logging

    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
