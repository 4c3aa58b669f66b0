#!/usr/bin/env python3
"""A TCP proxy on loopback that records every byte between clients and a relay.

Usage: relay_recorder.py TARGET_PORT PORT_FILE CAPTURE_FILE
Listens on 127.0.0.1 at a port of the system's choice (written to PORT_FILE), forwards each
connection to 127.0.0.1:TARGET_PORT and appends what passes either way to CAPTURE_FILE, as
anyone on the path between a player and the relay could.
"""
import socket
import sys
import threading

target = int(sys.argv[1])
capture = open(sys.argv[3], "ab", buffering=0)
lock = threading.Lock()


def pump(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            with lock:
                capture.write(data)
            sink.sendall(data)
    except OSError:
        pass
    for end in (source, sink):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
with open(sys.argv[2], "w") as port_file:
    port_file.write(str(listener.getsockname()[1]))
while True:
    client, _ = listener.accept()
    try:
        upstream = socket.create_connection(("127.0.0.1", target))
    except OSError:
        client.close()
        continue
    for a, b in ((client, upstream), (upstream, client)):
        threading.Thread(target=pump, args=(a, b), daemon=True).start()
