#!/usr/bin/env bash
# A private PostgreSQL server for the tests, in a folder of its own, on a
# loopback port: nothing of the machine's own servers is used or changed.
#   scripts/private-postgres.sh start FOLDER PORT   makes the cluster on first use, starts it and
#                                                   makes the empty database washbay_tests
#   scripts/private-postgres.sh stop FOLDER
# The server runs as the user who calls this, or as "postgres" when that is
# root (the server refuses to run as root). It trusts logins from this machine
# (user "washbay"); durability is switched off, since the tests throw it away.
set -euo pipefail

command=$1 folder=$(realpath -m "$2")
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case $command in
start)
  port=$3
  mkdir -p "$folder"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
  if [ ! -f "$folder/data/PG_VERSION" ]; then
    as_server_user "$bin/initdb" -D "$folder/data" -U washbay -A trust -E UTF8 --locale=C >"$folder/initdb.log"
  fi
  # A server left running by an interrupted earlier run is stopped first.
  as_server_user "$bin/pg_ctl" -D "$folder/data" status >/dev/null 2>&1 &&
    as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null
  as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -o \
    "-p $port -k $folder -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
    start >/dev/null
  # The tests' database, empty at every start.
  "$bin/psql" -h 127.0.0.1 -p "$port" -U washbay -d postgres -q \
    -c "drop database if exists washbay_tests" -c "create database washbay_tests" >/dev/null
  ;;
stop)
  as_server_user "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null
  ;;
esac
