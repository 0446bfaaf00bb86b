# Shared by the tools/ scripts: runs setup when packages are missing, configures and builds a preset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ensure_setup() {
  "$root/tools/setup" --check >/dev/null 2>&1 || "$root/tools/setup"
}

build_preset() {
  local preset="$1"; shift
  cmake --preset "$preset" -S "$root" >/dev/null
  cmake --build --preset "$preset" "$@"
}
