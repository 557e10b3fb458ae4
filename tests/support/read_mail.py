"""Prints, as JSON, the messages of an SMTP test server's folder that mention TOKEN in
their envelope or text, read the way a standard mail client reads them.

Usage: /usr/bin/python3 read_mail.py MAILDIR TOKEN
"""
import email
import email.policy
import glob
import hashlib
import json
import os
import sys


def defects(message):
    found = []
    for part in message.walk():
        found += [type(d).__name__ for d in part.defects]
        for value in part.values():
            found += [type(d).__name__ for d in getattr(value, "defects", ())]
    return found


def summary(path, envelope):
    with open(path, "rb") as f:
        message = email.message_from_bytes(f.read(), policy=email.policy.default)
    body = message.get_body(("plain",))
    date = message["date"]
    return {
        "envelope": envelope,
        "from": str(message["from"]),
        "from_name": message["from"].addresses[0].display_name if message["from"] else None,
        "to": [a.addr_spec for a in message["to"].addresses] if message["to"] else [],
        "cc": [a.addr_spec for a in message["cc"].addresses] if message["cc"] else [],
        "subject": str(message["subject"]),
        "date": str(date) if date is not None else None,
        "date_iso": date.datetime.isoformat() if date is not None and date.datetime else None,
        "message_id": message["message-id"],
        "mime_version": message["mime-version"],
        "content_type": message.get_content_type(),
        "body_type": body.get_content_type() if body else None,
        "body_charset": body.get_content_charset() if body else None,
        "body": body.get_content().replace("\r\n", "\n") if body else None,
        "attachments": [
            {"filename": part.get_filename(), "content_type": part.get_content_type(),
             "sha256": hashlib.sha256(part.get_content()).hexdigest()}
            for part in message.iter_attachments()],
        "defects": defects(message),
    }


def main():
    folder, token = sys.argv[1], sys.argv[2].encode()
    found = []
    for path in sorted(glob.glob(os.path.join(folder, "*.eml")), key=os.path.getmtime):
        with open(path[:-4] + ".json", "rb") as f:
            envelope_bytes = f.read()
        with open(path, "rb") as f:
            raw = f.read()
        if token in envelope_bytes or token in raw:
            found.append(summary(path, json.loads(envelope_bytes)))
    json.dump(found, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
