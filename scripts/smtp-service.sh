#!/usr/bin/env bash
# The SMTP test server with implicit TLS, on loopback, with a test certificate authority.
#   smtp-service.sh start DIR PORT   makes the certificates in DIR, starts the server on
#                                    127.0.0.1:PORT, writes DIR/env with the tests' settings
#   smtp-service.sh stop DIR
# DIR also holds other-host-cert.pem/-key.pem: signed by the same authority for a host name
# that is not the server's, for tests that start a second server with it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
user=relatorio@marvento.test

make_certificate() {  # dir name subjectAltName
  local dir=$1 name=$2 san=$3
  openssl req -new -newkey rsa:2048 -nodes -keyout "$dir/$name-key.pem" -subj "/CN=$name" \
    -out "$dir/$name.csr" 2>/dev/null
  printf 'subjectAltName=%s\nextendedKeyUsage=serverAuth\n' "$san" > "$dir/$name.ext"
  openssl x509 -req -in "$dir/$name.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca-key.pem" \
    -CAcreateserial -days 30 -sha256 -extfile "$dir/$name.ext" -out "$dir/$name-cert.pem" 2>/dev/null
  rm -f "$dir/$name.csr" "$dir/$name.ext"
}

start() {
  local dir=$1 port=$2
  stop "$dir"
  mkdir -p "$dir/maildir"
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -sha256 -subj "/CN=Marvento Test CA" \
    -keyout "$dir/ca-key.pem" -out "$dir/ca.pem" \
    -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
  make_certificate "$dir" server "IP:127.0.0.1,DNS:localhost"
  make_certificate "$dir" other-host "DNS:other-host.invalid"
  local password
  password=$(openssl rand -hex 12)

  setsid "$python" "$root/tests/support/smtp_server.py" --port "$port" \
    --cert "$dir/server-cert.pem" --key "$dir/server-key.pem" --maildir "$dir/maildir" \
    --user "$user" --password "$password" >"$dir/server.log" 2>&1 < /dev/null &
  echo $! > "$dir/smtp.pid"
  for _ in $(seq 1 100); do
    grep -q '^listening' "$dir/server.log" && break
    if ! kill -0 "$(cat "$dir/smtp.pid")" 2>/dev/null; then
      cat "$dir/server.log" >&2; rm -f "$dir/smtp.pid"
      echo "smtp-service: the server did not start" >&2; exit 1
    fi
    sleep 0.1
  done
  grep -q '^listening' "$dir/server.log" || { echo "smtp-service: no answer on port $port" >&2; exit 1; }

  cat > "$dir/env" <<ENV
export MARVENTO_SMTP_PORT=$port
export MARVENTO_SMTP_CA=$dir/ca.pem
export MARVENTO_SMTP_MAILDIR=$dir/maildir
export MARVENTO_SMTP_USER=$user
export MARVENTO_SMTP_PASSWORD=$password
ENV
}

stop() {
  local dir=$1 pid
  [ -f "$dir/smtp.pid" ] || return 0
  pid=$(cat "$dir/smtp.pid")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$dir/smtp.pid"
}

case "${1:-}" in
  start) [ $# = 3 ] || { echo "usage: $0 start DIR PORT" >&2; exit 2; }; start "$2" "$3" ;;
  stop) [ $# = 2 ] || { echo "usage: $0 stop DIR" >&2; exit 2; }; stop "$2" ;;
  *) echo "usage: $0 start DIR PORT | stop DIR" >&2; exit 2 ;;
esac
