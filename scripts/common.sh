# Shared by the scripts in this folder: moves to the top of the checkout and knows the Debian packages.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(
    g++ cmake make ninja-build pkg-config libusb-1.0-0-dev libexpat1-dev
    libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev umockdev libumockdev-dev
)
clang_packages=(clang libclang-rt-14-dev clang-format clang-tidy)

# install_missing PACKAGE...
install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET: installs what the preset needs and sets up build/PRESET. Warnings are errors in CI.
configure() {
    install_missing "${build_packages[@]}"
    [[ $1 == release || $1 == asan ]] || install_missing "${clang_packages[@]}"
    cmake --preset "$1" --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR="${CI:-OFF}" >/dev/null
}

# build PRESET TARGET...
build() {
    configure "$1"
    cmake --build "build/$1" --target "${@:2}"
}
