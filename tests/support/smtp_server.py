#!/usr/bin/python3
"""A mail server for the feedback tests, on 127.0.0.1 and a free port.

Prints the port on the first line of its output, then serves until its standard input closes.
Modes: "deliver" (every message accepted; each written to OUTDIR/N.eml with its envelope as
OUTDIR/N.env: sender on the first line, recipients after), "silent" (accepts connections and never
answers), "reject-data" (answers 554 to the message data).
"""
import email
import os
import socket
import sys
import threading


def main():
    mode, outdir = sys.argv[1], sys.argv[2]
    if mode == "silent":
        server = socket.socket()
        server.bind(("127.0.0.1", 0))
        server.listen(8)
        print(server.getsockname()[1], flush=True)
        held = []

        def accept():
            while True:
                conn, _ = server.accept()
                held.append(conn)  # never answered, never closed
                with open(os.path.join(outdir, "connections"), "a") as log:
                    log.write("1\n")

        threading.Thread(target=accept, daemon=True).start()
        sys.stdin.read()
        return

    from aiosmtpd.controller import Controller

    class Handler:
        count = 0

        async def handle_DATA(self, server, session, envelope):
            if mode == "reject-data":
                return "554 Transaction failed"
            Handler.count += 1
            base = os.path.join(outdir, str(Handler.count))
            with open(base + ".env", "w", encoding="utf-8") as env:
                env.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos) + "\n")
            with open(base + ".eml", "wb") as eml:
                eml.write(envelope.original_content)
            # The body as the recipient's mail program shows it (transfer encoding undone).
            message = email.message_from_bytes(envelope.original_content)
            with open(base + ".txt", "wb") as body:
                body.write(message.get_payload(decode=True))
            return "250 OK"

    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    controller = Controller(Handler(), hostname="127.0.0.1", port=port)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
