#!/usr/bin/python3
"""A local FTP server for the upload tests.

Serves one user with a password and an anonymous user, both with full rights
on a home folder, on 127.0.0.1 at a free port, which it prints as "PORT <n>"
once it listens. With --cert and --key it demands TLS on the control and the
data connections. With --drop-after N it closes the whole session once an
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

    class Handler(base):
        pass

    Handler.authorizer = authorizer
    Handler.passive_ports = None
    Handler.permit_foreign_addresses = False
    if drop_after:
        Handler.dtp_handler = DroppingDTPHandler
    if args.cert:
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = True

    import logging

    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
