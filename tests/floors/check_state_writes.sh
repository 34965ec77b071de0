#!/usr/bin/env bash
# Checks that each floor's state is written only by its own floor: no
# source outside the folder that owns a member of the context assigns to a
# field of it (=, a compound assignment, ++ or --, a string's or a
# container's own changing call) or takes a non-const reference to one.
# Other floors change that state through the owner's functions and scoped
# guards. Tests, which set up state as a fixture, are
# left out. Usage: check_state_writes.sh SOURCE_DIR
set -euo pipefail
src=$1

# Each member of the context with the library folder that owns it.
owners=(
  "messages:core" "file_cache:cache" "keys:keys" "screen:screen" "menu:dialogs" "help:dialogs"
  "output:output" "files:files" "line_files:files" "status:files" "overlay:overlays"
  "file_list:forms" "forms:forms" "tables:forms" "palette:palette" "projects:projects"
  "utilities:utilities"
)

sources() {
  find "$src/lib" "$src/shell" "$src/installer" "$src/overlays" "$src/fuzz" \
    \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null |
    grep -Ev '_test\.cpp$|_test_|test_support|fixture|test_pages' || true
}

# A reference that is taken const reads only.
const_ref=":[0-9]+:.*const[[:space:]]+(auto|[A-Za-z_][A-Za-z0-9_:<>, ]*)[[:space:]]*&[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(=|\\{|\\()[[:space:]]*ctx_?\\."

status=0
for entry in "${owners[@]}"; do
  member=${entry%%:*} owner=${entry#*:}
  field="\\bctx_?\\.$member\\.[A-Za-z_][A-Za-z0-9_.]*(\\[[^]]*\\])*(\\.[A-Za-z_][A-Za-z0-9_]*(\\[[^]]*\\])*)*"
  assign="$field[[:space:]]*([-+*/%|&^]|<<|>>)?=([^=]|\$)"
  step="($field[[:space:]]*(\\+\\+|--))|((\\+\\+|--)[[:space:]]*$field)"
  change="$field\\.(clear|fill|resize|assign|append|insert|erase|push_back|emplace_back|pop_back|swap)\\("
  ref="(^|[^A-Za-z0-9_])(auto|[A-Za-z_][A-Za-z0-9_:<>, ]*)[[:space:]]*&[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(=|\\{|\\()[[:space:]]*ctx_?\\.$member([^A-Za-z0-9_(]|\$)"
  others=$(sources | grep -vF "$src/lib/$owner/" || true)
  hits=$({ xargs grep -nHE "$assign|$step|$change" <<< "$others" || true
           xargs grep -nHE "$ref" <<< "$others" | grep -Ev "$const_ref" || true; } | sort -u)
  [[ -z $hits ]] && continue
  while IFS= read -r hit; do
    file=${hit%%:*} rest=${hit#*:}
    echo "${file#"$src"/}:${rest%%:*}: writes ctx.$member, which lib/$owner owns:${rest#*:}"
  done <<< "$hits"
  status=1
done
((status == 0)) && echo "each floor's state is written only by its own floor"
exit $status
