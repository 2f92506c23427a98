#!/usr/bin/env bash
# Run by scripts/with-wayland.sh --compositor gnome: the private GNOME desktop offers what Morvane
# uses there. mutter's remote-desktop and screen-cast services answer, and the desktop portal
# offers a pointer and a keyboard (RemoteDesktop) and whole monitors (ScreenCast).
set -uo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "${XDG_RUNTIME_DIR:-}/$WAYLAND_DISPLAY" ] ||
  fail "no Wayland socket (${XDG_RUNTIME_DIR:-}/${WAYLAND_DISPLAY:-unset})"
[ "${XDG_CURRENT_DESKTOP:-}" = GNOME ] || fail "XDG_CURRENT_DESKTOP is '${XDG_CURRENT_DESKTOP:-}'"

# property DEST PATH INTERFACE NAME: the property's value as dbus-send prints it.
property() {
  dbus-send --session --print-reply=literal --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
    "string:$3" "string:$4" 2>&1
}
# bits VALUE MASK NAME: VALUE (as "uint32 N") has every bit of MASK.
bits() {
  local n
  n=$(grep -o -E '[0-9]+$' <<<"$1")
  [ -n "$n" ] && [ $((n & $2)) = "$2" ] || fail "$3: '$1' lacks bits $2"
}

for service in RemoteDesktop ScreenCast; do
  version=$(property org.gnome.Mutter.$service /org/gnome/Mutter/$service \
    org.gnome.Mutter.$service Version)
  grep -q -E 'int32 [1-9]' <<<"$version" || fail "mutter's $service: $version"
done

portal=(org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop)
bits "$(property "${portal[@]}" org.freedesktop.portal.RemoteDesktop AvailableDeviceTypes)" 3 \
  "the portal's pointer and keyboard"
bits "$(property "${portal[@]}" org.freedesktop.portal.ScreenCast AvailableSourceTypes)" 1 \
  "the portal's monitor sources"
for service in RemoteDesktop ScreenCast; do
  version=$(property "${portal[@]}" org.freedesktop.portal.$service version)
  grep -q -E 'uint32 [1-9]' <<<"$version" || fail "the portal's $service version: $version"
  echo "the portal's $service: $version"
done

[ "$failures" = 0 ] && echo "the GNOME desktop offers the portal's remote desktop and screen cast"
exit $((failures > 0))
