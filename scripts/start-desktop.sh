#!/usr/bin/env bash
# start-desktop.sh <folder of the built programs> [program parameters...]
# Starts the desktop program, or says why it cannot show a window. The first start of a user
# (no configuration yet) is the program's own: it offers the Demo configuration or one over a
# folder of vendor tables.
set -euo pipefail
bin="$(cd "${1:?папка программы не указана}" && pwd)"
shift

no_display() {
  cat >&2 <<MSG
$1
Запустите программу из графического сеанса или на виртуальном экране:

    xvfb-run -a ./run.sh

(пакет xvfb устанавливает ./scripts/setup-deps.sh). Командная строка работает без экрана:
build/release/dorvani-cli --help
MSG
  exit 1
}

# A local X display is a socket; without it Qt only aborts with a note about its plugins.
local_x_missing() {
  case "${DISPLAY:-}" in
    :*) [ ! -S "/tmp/.X11-unix/X$(printf '%s' "${DISPLAY#:}" | cut -d. -f1)" ] ;;
    *) return 1 ;;
  esac
}

# A platform chosen by hand (offscreen, vnc, ...) is the user's business.
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    no_display "Нет графического экрана: переменные DISPLAY и WAYLAND_DISPLAY не заданы, и окно программы
показать негде."
  fi
  if [ -z "${WAYLAND_DISPLAY:-}" ] && local_x_missing; then
    no_display "Экран $DISPLAY недоступен: X-сервер этого экрана не запущен, и окно программы показать негде."
  fi
fi

exec "$bin/dorvani" "$@"
