# The library builds' bookkeeping, sourced by build-libs: each build's share of the compile jobs, its
# marker once built, and its log. Expects `budget` (jobs), `prefix` and `logs` to be set.

# Each build's compile jobs, in `jobs_of`: the side-by-side builds share the budget in tenths by how
# long they compile (SDL2 the longest, then Bullet), at least one job each, with two jobs kept for
# sqlite3 and libmd, one compile each. sdl2_ttf builds alone, after them, with the whole budget.
share() { local s=$(((budget - 2) * $1 / 10)); echo $((s > 0 ? s : 1)); }
plan_jobs() {
  jobs_of=([sdl2]="$(share 5)" [bullet]="$(share 3)" [freetype]="$(share 1)" [gtest]="$(share 1)" [sqlite3]=1
           [libmd]=1 [sdl2_ttf]="$budget")
}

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
