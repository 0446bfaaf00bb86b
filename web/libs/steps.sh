# The library builds' bookkeeping, sourced by build-libs: each build's share of the compile jobs, its
# marker once built, and its log. Expects `budget` (jobs), `prefix` and `logs` to be set.

# A build's share of the budget, in tenths, by how much it compiles; at least one job. Two jobs of
# the budget are kept for sqlite3 and libmd, which are one compile each.
share() { local s=$(((budget - 2) * $1 / 10)); echo $((s > 0 ? s : 1)); }

built() { [ -e "$prefix/built/$1" ]; }
mark() { touch "$prefix/built/$1"; }

# Runs one library's build with its output in logs/NAME.log; says how long it took or where it failed.
# Call it as a plain command or in the background, never as a condition (if, &&, ||): bash ignores
# set -e in everything such a call runs, so a build that broke part-way would be marked built.
step() {
  local name="$1"; shift
  built "$name" && return 0
  local start=$SECONDS
  echo "web: building $name"
  # A subshell started as a command of its own, so set -e stops the build at its first failure (as
  # the if's condition itself, the build would run on past it).
  ("$@") >"$logs/$name.log" 2>&1 &
  if wait $!; then
    mark "$name"
    echo "web: built $name in $((SECONDS - start)) s"
  else
    echo "web: building $name failed; see $logs/$name.log" >&2
    tail -20 "$logs/$name.log" >&2
    return 1
  fi
}
