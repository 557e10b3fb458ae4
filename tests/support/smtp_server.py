"""SMTP test server with implicit TLS and one accepted login.

Each accepted message is written into MAILDIR as NAME.eml (the message as received)
beside NAME.json (the envelope: sender, recipients, login). The .eml file appears
only once complete, before the server answers the DATA command.

Run with Debian's interpreter: /usr/bin/python3 smtp_server.py --port PORT --cert CERT
--key KEY --maildir DIR --user USER --password PASSWORD
"""
import argparse
import json
import os
import signal
import ssl
import threading
import uuid

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class OneLogin:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (getattr(auth_data, "login", None) == self.user
              and getattr(auth_data, "password", None) == self.password)
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


class MailDir:
    def __init__(self, folder):
        self.folder = folder

    async def handle_DATA(self, server, session, envelope):
        name = os.path.join(self.folder, uuid.uuid4().hex)
        login = session.auth_data.login.decode() if session.auth_data else None
        with open(name + ".json", "w", encoding="utf-8") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos, "login": login}, f)
        with open(name + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        os.rename(name + ".tmp", name + ".eml")
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--maildir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    args = parser.parse_args()

    os.makedirs(args.maildir, exist_ok=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    controller = Controller(
        MailDir(args.maildir), hostname=args.host, port=args.port, ssl_context=context,
        authenticator=OneLogin(args.user, args.password), auth_required=True,
        auth_require_tls=False, decode_data=False)
    controller.start()

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    print("listening", flush=True)
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
