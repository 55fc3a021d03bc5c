#!/usr/bin/env bash
# Checks the style of the tracked files without changing them: the C++ files against
# .clang-format (clang-format --dry-run -Werror), the shell scripts with shellcheck.
# Exits non-zero on any finding. CLANG_FORMAT names another clang-format binary.
# To fix the format of the C++ files in place: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
for tool in "$clang_format" shellcheck git; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool not found (scripts/install-deps.sh test installs it)" >&2; exit 2; }
done

status=0

mapfile -d '' cpp < <(git ls-files -z '*.cpp' '*.h')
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
done < <(git ls-files -z)
echo "== shellcheck of ${#scripts[@]} shell scripts ($(shellcheck --version | grep -o 'version: [0-9.]*'))"
if ! shellcheck -- "${scripts[@]}"; then
  echo "check-style: shellcheck found the problems above" >&2
  status=1
fi

exit "$status"
