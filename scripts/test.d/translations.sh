#!/usr/bin/env bash
# Every text has its translation in each language, and tmail and velotext-contacts speak the
# user's language: German, French, Spanish, and English without a locale.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
lrelease="$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)"
fail() { echo "translations: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for ts in "$root"/translations/velotext_*.ts; do
  report="$("$lrelease" "$ts" -qm "$work/check.qm" 2>&1)"
  grep -q " 0 unfinished)" <<<"$report" || fail "$(basename "$ts"): $report"
  ! grep -q "untranslated" <<<"$report" || fail "$(basename "$ts"): $report"
done

# Where the build puts them, not the first found: a build folder may keep an older binary
# where an earlier tree built it.
tmail="$build/platform/messaging/tmail/tmail"
contacts="$build/contacts/tool/velotext-contacts"
[ -x "$tmail" ] && [ -x "$contacts" ] || fail "tmail or velotext-contacts is not built in $build"
# No buses: tmail --help asks them for the transport it would use.
run() { # locale (VAR=value or empty), program, arguments
  local locale=("$1")
  [ -n "$1" ] || locale=()
  shift
  env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${locale[@]}" HOME="$work" \
    XDG_CONFIG_HOME="$work/config" VELOTEXT_DEVICE_DIR="$work/device" \
    VELOTEXT_TRANSLATIONS_DIR="$build/translations" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-bus" "$@"
}
check() { # locale, help's first words, tmail's error, velotext-contacts' error
  local help err
  # The whole text first: a reader that stops early would leave the program a broken pipe.
  help="$(run "$1" "$tmail" --help 2>&1)"
  help="${help%%$'\n'*}"
  [[ "$help" == "$2"* ]] || fail "${1:-no locale}: tmail --help begins '$help'"
  err="$(run "$1" "$tmail" --bogus 2>&1 || true)"
  [[ "$err" == *"$3"* ]] || fail "${1:-no locale}: tmail --bogus says '$err'"
  err="$(run "$1" "$contacts" --help 2>&1)"
  err="${err%%$'\n'*}"
  [[ "$err" == "$2"* ]] || fail "${1:-no locale}: velotext-contacts --help begins '$err'"
  err="$(run "$1" "$contacts" frobnicate 2>&1 || true)"
  [[ "$err" == *"$4"* ]] || fail "${1:-no locale}: velotext-contacts frobnicate says '$err'"
}
check "" "Usage: " "unknown argument '--bogus'; see tmail --help" 'unknown command "frobnicate"'
check "LANG=C.UTF-8" "Usage: " "unknown argument" "unknown command"
check "LANG=de_DE.UTF-8" "Aufruf: " "unbekanntes Argument „--bogus“" "unbekannter Befehl „frobnicate“"
check "LC_ALL=fr_FR.UTF-8" "Utilisation : " "argument inconnu « --bogus »" "commande inconnue « frobnicate »"
check "LC_MESSAGES=es_ES.UTF-8" "Uso: " "argumento desconocido «--bogus»" "orden desconocida «frobnicate»"
check "LANG=pt_BR.UTF-8" "Usage: " "unknown argument" "unknown command"
# Counts take each language's plural forms; the newer options' messages are translated too.
printf 'Name,Phone\nAnna,+491701234567\n' >"$work/one.csv"
printf 'Name,Phone\nAnna,+491701234567\nBen,+491701234568\n' >"$work/two.csv"
counts() { # locale, what one contact says, what two say, tmail --replies' complaint
  local out n
  for n in one two; do
    rm -rf "$work/counted"
    out="$(run "$1" env VELOTEXT_DEVICE_DIR="$work/counted" "$contacts" import "$work/$n.csv" 2>&1)"
    local want="$2"
    [ "$n" = two ] && want="$3"
    [[ "$out" == "$want"* ]] || fail "${1:-no locale}: importing $n contact(s) says '$out'"
  done
  out="$(run "$1" "$tmail" --replies abc 2>&1 || true)"
  [[ "$out" == *"$4"* ]] || fail "${1:-no locale}: tmail --replies abc says '$out'"
}
counts "" "Imported 1 contacts: 1 new" "Imported 2 contacts: 2 new" "--replies wants a message id, not 'abc'"
counts "LANG=de_DE.UTF-8" "1 Kontakt importiert: 1 neu" "2 Kontakte importiert: 2 neu" \
  "--replies erwartet eine Nachrichtenkennung, nicht „abc“"
counts "LC_ALL=fr_FR.UTF-8" "1 contact importé" "2 contacts importés" \
  "--replies attend un identifiant de message, pas « abc »"
counts "LC_MESSAGES=es_ES.UTF-8" "1 contacto importado" "2 contactos importados" \
  "--replies espera un identificador de mensaje, no «abc»"
# What --status advises about the transport's replies is in the user's language too.
mkdir -p "$work/config/velotext" "$work/spool/inbox" "$work/spool/outbox" "$work/spool/sent" "$work/spool/error"
printf '[smsd]\nservice = files\ninboxpath = %s/\noutboxpath = %s/\nsentsmspath = %s/\nerrorsmspath = %s/\n' \
  "$work/spool/inbox" "$work/spool/outbox" "$work/spool/sent" "$work/spool/error" >"$work/spool/smsdrc"
printf 'transport = gammu-smsd\ngammu-smsd-config = %s\n' "$work/spool/smsdrc" >"$work/config/velotext/tmail.conf"
# A run with nothing to send makes the store that --status reads.
run "" "$tmail" >/dev/null 2>&1 || true
advice() { # locale, what --status advises
  local out
  out="$(run "$1" "$tmail" --status 2>&1 || true)"
  [[ "$out" == *"$2"* ]] || fail "${1:-no locale}: tmail --status says '$out'"
}
advice "" "set InboxFormat = unicode in the gammu-smsd config: with the standard format"
advice "LANG=de_DE.UTF-8" "Setzen Sie InboxFormat = unicode in der gammu-smsd-Konfiguration"
advice "LC_ALL=fr_FR.UTF-8" "mettez InboxFormat = unicode dans la configuration de gammu-smsd"
advice "LC_MESSAGES=es_ES.UTF-8" "ponga InboxFormat = unicode en la configuración de gammu-smsd"
# The vCard reader's warnings that an import prints.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nTEL:+491701234567\r\n' >"$work/cut.vcf"
warns() { # locale, what the import says of a card without its end
  local out
  rm -rf "$work/cut"
  out="$(run "$1" env VELOTEXT_DEVICE_DIR="$work/cut" "$contacts" import "$work/cut.vcf" 2>&1 || true)"
  [[ "$out" == *"$2"* ]] || fail "${1:-no locale}: importing a cut vCard says '$out'"
}
warns "" "cut.vcf:1: card left out: it has no END:VCARD (the file is cut off?)"
warns "LANG=de_DE.UTF-8" "cut.vcf:1: Karte ausgelassen: kein END:VCARD (ist die Datei abgeschnitten?)"
warns "LC_ALL=fr_FR.UTF-8" "elle n’a pas de END:VCARD (le fichier est-il tronqué"
warns "LC_MESSAGES=es_ES.UTF-8" "cut.vcf:1: tarjeta omitida: no tiene END:VCARD"
# The app's --help, answered before any display is opened.
app="$build/app/velotext"
[ -x "$app" ] || fail "velotext is not built in $build"
apphelp() { # locale, help's first words
  local out
  out="$(run "$1" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --help 2>&1)"
  out="${out%%$'\n'*}"
  [[ "$out" == "$2"* ]] || fail "${1:-no locale}: velotext --help begins '$out'"
}
apphelp "" "Usage: velotext"
apphelp "LANG=de_DE.UTF-8" "Aufruf: velotext"
apphelp "LC_ALL=fr_FR.UTF-8" "Utilisation : velotext"
apphelp "LC_MESSAGES=es_ES.UTF-8" "Uso: velotext"
apphelp "LANG=pt_BR.UTF-8" "Usage: velotext"
echo "translations: complete in $(ls "$root"/translations/velotext_*.ts | wc -l) languages; tmail and velotext-contacts follow the locale"
