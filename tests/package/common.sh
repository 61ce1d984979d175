# Shared by the package tests: failing with a reason, skipping when a tool is missing (a failure
# under CI), and a scratch folder removed at the end.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tool() {
  command -v "$1" >/dev/null 2>&1 && return
  if [ -n "${CI:-}" ]; then
    fail "$1 is not installed (scripts/setup installs it)"
  fi
  echo "SKIP: $1 is not installed (scripts/setup installs it)"
  exit 77
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the corvex-generate in folder $1 from a fresh folder elsewhere, with the default design,
# and checks that it found its stages and wrote a deck.
run_generate_elsewhere() {
  local tool="$1/corvex-generate" work="$scratch/elsewhere-$RANDOM"
  mkdir -p "$work"
  (cd "$work" && "$tool" --out tower) > "$work.log" 2>&1 || fail "$tool failed: $(cat "$work.log")"
  [ -s "$work/tower/Tower.inp" ] || fail "$tool wrote no deck: $(ls "$work/tower")"
  grep -q '^\*NODE' "$work/tower/Tower.inp" || fail "$work/tower/Tower.inp holds no nodes"
}
