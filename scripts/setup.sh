#!/usr/bin/env bash
# Installs the Debian packages Vorrel needs, only when some are missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

VORREL_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache lld python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libhunspell-dev hunspell-en-us
  libemf2svg-dev libwmf-dev libgif-dev libxlsxwriter-dev libfreexl-dev zlib1g-dev python3-openpyxl python3-xlwt
  unixodbc-dev odbcinst libsqliteodbc odbc-postgresql postgresql
  poppler-utils
  libcurl4-openssl-dev python3-pyftpdlib python3-openssl openssl
  flex bison
  python3 python3-olefile
  xvfb xauth xdotool openbox
  desktop-file-utils shared-mime-info
)

vorrel_missing_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]:-}"
}

vorrel_install_packages() {
  local missing
  missing=$(vorrel_missing_packages "${VORREL_PACKAGES[@]}")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}
