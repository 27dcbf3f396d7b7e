# shellcheck shell=bash
# build_dir PRESET: the build folder of a configure preset, relative to the source folder (the
# binaryDir of CMakePresets.json): build for the default preset, build-PRESET for the others.
build_dir() {
  if [ "$1" = default ]; then
    echo build
  else
    echo "build-$1"
  fi
}
