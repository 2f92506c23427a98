#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Morvane.
# Packages already present are skipped, so a prepared machine pays nothing.
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "install-deps.sh: takes no options (got $1)" >&2
  exit 2
fi

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  # Linux product: X11 backend (RandR for the monitors) and Qt 6 front-end
  libx11-dev libxext-dev libxtst-dev libxrandr-dev qt6-base-dev zlib1g-dev
  # Linux product: Wayland backend (wayland-scanner, protocol files, keymaps, D-Bus for KWin's
  # services, PipeWire for GNOME's screen casts) and Qt on Wayland
  libwayland-dev wayland-protocols plasma-wayland-protocols libxkbcommon-dev qt6-wayland
  nlohmann-json3-dev libsystemd-dev libpipewire-0.3-dev
  # Windows product, cross-compiled and tested under Wine
  mingw-w64 g++-mingw-w64-x86-64-posix wine wine64
  # Desktop tests: virtual display, window manager, browser, WebAssembly page
  xvfb xauth x11-utils x11-xserver-utils openbox chromium firefox-esr emscripten
  # Desktop tests on Wayland: headless compositors (wlroots and KDE's)
  sway kwin-wayland dbus-daemon dbus-bin
  # ... and GNOME's: mutter headless, the screen-cast streams' PipeWire, the desktop portal, the
  # session manager (which lists who keeps the desktop awake)
  mutter pipewire wireplumber xdg-desktop-portal xdg-desktop-portal-gnome gnome-session-bin
  # Packages: the Windows installer (NSIS), the Debian package's checks
  nsis lintian desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
