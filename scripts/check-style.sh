#!/usr/bin/env bash
# Checks the style of the project's files without changing them: the C++ files against
# .clang-format (clang-format --dry-run -Werror), the shell scripts with shellcheck.
# Exits non-zero on any finding. CLANG_FORMAT names another clang-format binary.
# To fix the format of the C++ files in place: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
for tool in "$clang_format" shellcheck; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool not found (scripts/install-deps.sh test installs it)" >&2; exit 2; }
done

status=0

# The tracked files in a git checkout; in a source tarball, every file but the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files() { git ls-files -z "$@"; }
else
  files() {
    local match=()
    for pattern in "$@"; do match+=(${match[0]+-o} -name "$pattern"); done
    [ ${#match[@]} -eq 0 ] || match=('(' "${match[@]}" ')')
    find . \( -path ./.git -o -path './build*' \) -prune -o -type f "${match[@]}" -print0 | sed -z 's|^\./||' | sort -z
  }
fi

mapfile -d '' cpp < <(files '*.cpp' '*.h')
if [ ${#cpp[@]} -eq 0 ]; then
  echo "check-style: found no C++ files to check" >&2
  exit 2
fi
echo "== format of ${#cpp[@]} C++ files ($("$clang_format" --version | grep -o 'version [0-9.]*'))"
if ! "$clang_format" --dry-run -Werror "${cpp[@]}"; then
  echo "check-style: the files above differ from .clang-format's layout" >&2
  status=1
fi

# Shell scripts: by their name, or by the shell named on their first line.
scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || head -n 1 -- "$file" | grep -qE '^#!.*\b(ba|da)?sh\b'; then
    scripts+=("$file")
  fi
done < <(files)
echo "== shellcheck of ${#scripts[@]} shell scripts ($(shellcheck --version | grep -o 'version: [0-9.]*'))"
if ! shellcheck -- "${scripts[@]}"; then
  echo "check-style: shellcheck found the problems above" >&2
  status=1
fi

exit "$status"
