#!/usr/bin/env bash
# A private PostgreSQL server for the tests, in a folder of its own, on a
# loopback port: nothing of the machine's own servers is used or changed.
#   scripts/private-postgres.sh start FOLDER PORT   makes the cluster on first use, starts it and
#                                                   makes the empty database washbay_tests
#   scripts/private-postgres.sh stop FOLDER
# The server runs as the user who calls this, or as "postgres" when that is
# root (the server refuses to run as root). It trusts logins from this machine
# (user "washbay"); durability is switched off, since the tests throw it away.
# It offers no TLS. Beside it runs a second server for the tests of encrypted
# connections (cluster FOLDER/tls), on the same port on 127.0.0.2 and
# 127.0.0.3, with TLS and a certificate made afresh at each start by a
# throwaway certificate authority, FOLDER/tls/certificates/ca.pem, for the
# address 127.0.0.2 only; other-ca.pem there is an authority that signed
# nothing of it, as an impostor's would be.
set -euo pipefail

command=$1 folder=$(realpath -m "$2")
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
durability_off="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# start_cluster FOLDER SERVER-OPTIONS: makes the cluster FOLDER/data on first
# use and starts it, its socket and log in FOLDER.
start_cluster() {
  local cluster=$1 options=$2
  mkdir -p "$cluster"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$cluster"
  if [ ! -f "$cluster/data/PG_VERSION" ]; then
    as_server_user "$bin/initdb" -D "$cluster/data" -U washbay -A trust -E UTF8 --locale=C >"$cluster/initdb.log"
  fi
  # A server left running by an interrupted earlier run is stopped first.
  as_server_user "$bin/pg_ctl" -D "$cluster/data" status >/dev/null 2>&1 &&
    as_server_user "$bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null
  as_server_user "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -o "-k $cluster $options" start >/dev/null
}

# make_certificates FOLDER: the two authorities and the server's certificate
# for 127.0.0.2, signed by the first; the key readable by the server alone.
make_certificates() {
  local certificates=$1
  rm -rf "$certificates"
  mkdir -p "$certificates"
  local new_key=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
  for authority in ca other-ca; do
    openssl req -x509 "${new_key[@]}" -keyout "$certificates/$authority.key" -out "$certificates/$authority.pem" \
      -days 2 -subj "/CN=washbay tests $authority" 2>/dev/null
  done
  openssl req -new "${new_key[@]}" -keyout "$certificates/server.key" -out "$certificates/server.csr" \
    -subj "/CN=127.0.0.2" 2>/dev/null
  openssl x509 -req -in "$certificates/server.csr" -CA "$certificates/ca.pem" -CAkey "$certificates/ca.key" \
    -CAcreateserial -days 2 -extfile <(printf 'subjectAltName=IP:127.0.0.2\n') \
    -out "$certificates/server.pem" 2>/dev/null
  chmod 600 "$certificates/server.key"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$certificates/server.key"
  return 0
}

case $command in
start)
  port=$3
  mkdir -p "$folder"
  start_cluster "$folder" \
    "-p $port -c listen_addresses=127.0.0.1 $durability_off -c max_connections=300"
  # The tests' database, empty at every start.
  "$bin/psql" -h 127.0.0.1 -p "$port" -U washbay -d postgres -q \
    -c "drop database if exists washbay_tests" -c "create database washbay_tests" >/dev/null
  make_certificates "$folder/tls/certificates"
  tls="-c ssl=on -c ssl_cert_file=$folder/tls/certificates/server.pem"
  tls+=" -c ssl_key_file=$folder/tls/certificates/server.key"
  start_cluster "$folder/tls" \
    "-p $port -c listen_addresses=127.0.0.2,127.0.0.3 $durability_off -c max_connections=20 -c shared_buffers=16MB $tls"
  ;;
stop)
  # A folder from before the second server has none to stop.
  if as_server_user "$bin/pg_ctl" -D "$folder/tls/data" status >/dev/null 2>&1; then
    as_server_user "$bin/pg_ctl" -D "$folder/tls/data" -m fast -w stop >/dev/null
  fi
  as_server_user "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null
  ;;
esac
