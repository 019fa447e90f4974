#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs to build, test and run the client, and fetches the
# application fonts into the build tree. Idempotent and non-interactive; a second run is quick.
#   tools/setup.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}

packages=(
    cmake ninja-build clang-16 libclang-rt-16-dev lld-16 ccache g++ pkg-config libgl-dev
    qt6-base-dev qt6-declarative-dev qt6-charts-dev qt6-svg-dev qt6-httpserver-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
    qml6-module-qtquick-dialogs qml6-module-qtquick-window qml6-module-qtquick-templates
    qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtcharts
    qcoro-qt6-dev qtkeychain-qt6-dev libsimdjson-dev nlohmann-json3-dev libbenchmark-dev
    fonts-roboto fonts-lato fonts-material-design-icons-iconfont
    dbus dbus-bin gnome-keyring libsecret-tools xvfb xauth imagemagick libgl1-mesa-dri libegl1 fontconfig
    woff-tools
)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Fonts: Montserrat, Overpass and Varela Round from their .woff files (Montserrat's .woff2 files
# register under the wrong family), Font Awesome Free 6, and the Debian font packages.
font_dir="$build_dir/fonts"
marker="$font_dir/.complete-3"
if [ ! -f "$marker" ]; then
    echo "setup: fetching fonts into $font_dir"
    npm_dir="$build_dir/npm-fonts"
    rm -rf "$font_dir"
    mkdir -p "$npm_dir" "$font_dir"
    [ -f "$npm_dir/package.json" ] || echo '{"name":"brenvox-fonts","private":true}' >"$npm_dir/package.json"
    npm install --prefix "$npm_dir" --no-audit --no-fund --silent \
        @fontsource/montserrat@5 @fontsource/overpass@5 @fontsource/varela-round@5 @fortawesome/fontawesome-free@6
    modules="$npm_dir/node_modules"
    # Only the latin subsets: a latin-ext face registers under the same family and style but lacks
    # the basic letters, and may be picked in their place.
    cp "$modules"/@fontsource/montserrat/files/montserrat-latin-[0-9]*-normal.woff "$font_dir/"
    cp "$modules"/@fontsource/montserrat/files/montserrat-latin-[0-9]*-italic.woff "$font_dir/"
    cp "$modules"/@fontsource/overpass/files/overpass-latin-[0-9]*-normal.woff "$font_dir/"
    cp "$modules"/@fontsource/varela-round/files/varela-round-latin-400-normal.woff "$font_dir/"
    cp "$modules"/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf \
       "$modules"/@fortawesome/fontawesome-free/webfonts/fa-regular-400.ttf "$font_dir/"
    cp /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf "$font_dir/"
    cp /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-{Regular,Medium,Bold}.ttf "$font_dir/"
    cp /usr/share/fonts/truetype/lato/Lato-{Regular,Bold}.ttf "$font_dir/"
    # Each WOFF face unwrapped into TrueType once, here, rather than inflated by the client at every start.
    # It prints a line for each table checksum it mends.
    for woff in "$font_dir"/*.woff; do
        if woff2sfnt "$woff" >"${woff%.woff}.ttf" 2>/dev/null; then
            rm "$woff"
        else
            rm -f "${woff%.woff}.ttf"
        fi
    done
    touch "$marker"
fi
