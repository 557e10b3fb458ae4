"""SMTP test server with implicit TLS and one accepted login.

Each accepted message is written into MAILDIR as NAME.eml (the message as received)
beside NAME.json (the envelope: sender, recipients, login). The .eml file appears
only once complete, before the server answers the DATA command.

Faults for the tests of a misbehaving server:
  --stall STEP      goes silent at STEP and stays connected: "mail-from" (no answer to
                    MAIL FROM), "mid-body" (stops reading after part of the message
                    text), "after-data" (the whole message read, no final answer)
  --busy N          answers MAIL FROM on the first N connections with a transient 451
  --refuse DOMAIN   refuses every recipient at DOMAIN with a permanent 550
  --events          prints a line per connection ("connection") and per login attempt
                    ("auth accepted" / "auth refused") on standard output

Run with Debian's interpreter: /usr/bin/python3 smtp_server.py --port PORT --cert CERT
--key KEY --maildir DIR --user USER --password PASSWORD [faults]
"""
import argparse
import asyncio
import json
import os
import signal
import ssl
import threading
import uuid

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult

# Message text read before a "mid-body" stall: less than a mail with an attachment.
MID_BODY_BYTES = 4096


def event(text):
    print(text, flush=True)


class OneLogin:
    def __init__(self, user, password, events):
        self.user = user.encode()
        self.password = password.encode()
        self.events = events

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (getattr(auth_data, "login", None) == self.user
              and getattr(auth_data, "password", None) == self.password)
        if self.events:
            event("auth accepted" if ok else "auth refused")
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


class MailDir:
    def __init__(self, folder, args):
        self.folder = folder
        self.args = args
        self.connections = 0  # since start-up; each session keeps its own number
        self.started = False  # the controller's own probe connection is not counted

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.args.stall == "mail-from":
            await asyncio.Event().wait()
        if session.connection <= self.args.busy:
            return "451 4.3.0 Mail server busy, try again later"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.args.refuse and address.lower().endswith("@" + self.args.refuse.lower()):
            return "550 5.1.1 Recipient address rejected: user unknown"
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(rcpt_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.args.stall == "after-data":
            await asyncio.Event().wait()
        name = os.path.join(self.folder, uuid.uuid4().hex)
        login = session.auth_data.login.decode() if session.auth_data else None
        with open(name + ".json", "w", encoding="utf-8") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos, "login": login}, f)
        with open(name + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        os.rename(name + ".tmp", name + ".eml")
        return "250 Message accepted for delivery"


class FaultySMTP(SMTP):
    """aiosmtpd's session with the connection events and the mid-body stall."""

    def connection_made(self, transport):
        super().connection_made(transport)
        handler = self.event_handler
        if handler.started:
            handler.connections += 1
            if handler.args.events:
                event("connection")
        self.session.connection = handler.connections

    async def smtp_DATA(self, arg):
        if self.event_handler.args.stall != "mid-body" or not self.envelope.rcpt_tos:
            return await super().smtp_DATA(arg)
        await self.push("354 End data with <CR><LF>.<CR><LF>")
        await self._reader.readexactly(MID_BODY_BYTES)
        await asyncio.Event().wait()


class FaultyController(Controller):
    def factory(self):
        return FaultySMTP(self.handler, **self.SMTP_kwargs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--maildir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--stall", choices=["mail-from", "mid-body", "after-data"])
    parser.add_argument("--busy", type=int, default=0)
    parser.add_argument("--refuse")
    parser.add_argument("--events", action="store_true")
    args = parser.parse_args()

    os.makedirs(args.maildir, exist_ok=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    handler = MailDir(args.maildir, args)
    controller = FaultyController(
        handler, hostname=args.host, port=args.port, ssl_context=context,
        authenticator=OneLogin(args.user, args.password, args.events), auth_required=True,
        auth_require_tls=False, decode_data=False)
    controller.start()
    handler.started = True

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    print("listening", flush=True)
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
