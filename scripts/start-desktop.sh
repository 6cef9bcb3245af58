#!/usr/bin/env bash
# start-desktop.sh <folder of the built programs> [program parameters...]
# Starts the desktop program. On the first start of a user (no configuration in the per-user
# key store) it sets up the configuration "Demo": the demo catalog copied into the user's
# data folder, a settings file with the data of a fictional window maker, and the working
# folders. Nothing is written outside the user's own XDG folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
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

config_home="${XDG_CONFIG_HOME:-$HOME/.config}"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$config_home" in /*) ;; *) config_home="$HOME/.config" ;; esac
case "$data_home" in /*) ;; *) data_home="$HOME/.local/share" ;; esac
store="$config_home/dorvani/registry.ini"
demo="$data_home/dorvani/Demo"

has_configuration() {
  [ -f "$store" ] && grep -qiE '^\[([^]]*\\)?DBConfig\\KVR\\[^]\\]+\]' "$store"
}

# A value of the key store file: backslashes and quotes escaped.
quoted() { printf '"%s"' "$(printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')"; }

write_settings() {
  iconv -f UTF-8 -t CP1251 > "$1" <<'INI'
; Настройки конфигурации Demo
[Firm]
Name=ООО «Северное окно»
Logo=
Address=185035, г. Петрозаводск, ул. Заводская, д. 12
JustAddress=185035, г. Петрозаводск, ул. Заводская, д. 12, офис 3
ZipCode=8142
Phone1=55-01-20
Phone2=55-01-21
Phone3=
Fax=55-01-29
EMail=zakaz@severnoe-okno.example
Internet=www.severnoe-okno.example
INN=1001234567
Account=40702810900000012345
Director=Лаврентьев А. П.
BookKeeper=Ершова Н. В.
[Money]
CurCurrency=1
[Tax]
NDSTax=20
TotalNDS=1
ShowIncludingNDS=1
PriceGrpNo=0
[PriceGroupNames]
1=Оконная фурнитура
2=Дверная фурнитура
[Defaults]
DefProfSys=PVC13
DefFurnSys=1201
DefFurnSysGroup=0
DefInnerProfColor=WHT
DefOuterProfColor=WHT
DefFurnColor=SIL
DefHandle=
DefMaterial=1
DefFalzType=101
DefDornType=201
DefStulpFalzType=301
DefFlugelType=402
DefProfWidth=70
DefProfThickness=0
UserDefineHeight=1
[FTP]
ftpHost=
ftpPort=21
ftpUserName=
ftpPassword=
ftpDir=
ftpUpload=0
INI
}

create_demo() {
  echo "Создаётся конфигурация Demo в $demo"
  mkdir -p "$demo/Catalog" "$demo/Reports" "$demo/Data/Registry" "$demo/Data/Orders"
  if ! ls "$demo/Catalog"/*.csv >/dev/null 2>&1; then
    cp "$root/data/demo-catalog"/*.csv "$demo/Catalog/"
  fi
  [ -f "$demo/Catalog/DORovadirud.ini" ] || write_settings "$demo/Catalog/DORovadirud.ini"
  mkdir -p "$(dirname "$store")"
  {
    [ -s "$store" ] && echo
    echo '[HKEY_CURRENT_USER\SoftWare\Kelmor\Dorvani\Diduvuvud380\DBConfig\KVR\Demo]'
    echo "\"DVKCatalogDir\"=$(quoted "$demo/Catalog")"
    echo "\"DVKServerName\"=$(quoted "$demo/Data")"
    echo "\"DVKReportDir\"=$(quoted "$demo/Reports")"
    echo '"DVKTempDir"=""'
  } >> "$store"
}

# The bundled report templates the Demo configuration lacks (it may come from a version that
# had none); a template the user changed is never overwritten.
add_demo_reports() {
  [ -d "$root/data/reports" ] && [ -d "$demo" ] || return 0
  mkdir -p "$demo/Reports"
  cp -rn "$root/data/reports/." "$demo/Reports/"
}

has_configuration || create_demo
add_demo_reports
exec "$bin/dorvani" "$@"
