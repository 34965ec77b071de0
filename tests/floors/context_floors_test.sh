#!/usr/bin/env bash
# Shows that the context's chain keeps each floor to its own state and the
# state below it: a function that takes a floor's context compiles when it
# reads that floor's state or a lower one's, and fails to compile when it
# reads a higher floor's, or hands its context on as a higher floor's.
# Usage: context_floors_test.sh SOURCE_DIR COMPILER
set -euo pipefail
src=$1 cxx=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# header @ the body of a function f that takes that floor's context @ compiles or fails
cases=(
  "lib/core/context.h@void f(CoreContext& ctx) { (void)ctx.messages; }@compiles"
  "lib/core/context.h@void f(CoreContext& ctx) { (void)ctx.keys; }@fails"
  "lib/keys/keys_context.h@void f(KeysContext& ctx) { (void)ctx.keys; (void)ctx.file_cache; }@compiles"
  "lib/keys/keys_context.h@void f(KeysContext& ctx) { (void)ctx.screen; }@fails"
  "lib/keys/keys_context.h@void f(KeysContext& ctx) { ctx.menu.help_location = 0; }@fails"
  "lib/files/files_context.h@void f(FilesContext& ctx) { (void)ctx.files; (void)ctx.menu; (void)ctx.output; }@compiles"
  "lib/files/files_context.h@void f(FilesContext& ctx) { (void)ctx.overlay; }@fails"
  "lib/files/files_context.h@void f(FilesContext& ctx) { (void)ctx.palette; }@fails"
  "lib/forms/forms_context.h@void f(FormsContext& ctx) { (void)ctx.forms; (void)ctx.overlay; }@compiles"
  "lib/forms/forms_context.h@void f(FormsContext& ctx) { (void)ctx.utilities; }@fails"
  "lib/utilities/utilities_context.h@void g(FormsContext&); void f(FilesContext& ctx) { g(ctx); }@fails"
  "lib/utilities/utilities_context.h@void g(FilesContext&); void f(Context& ctx) { g(ctx); (void)ctx.utilities; }@compiles"
)
status=0
for c in "${cases[@]}"; do
  IFS='@' read -r header body expect <<< "$c"
  printf '#include "%s"\nnamespace vrx {\n%s\n}\n' "$header" "$body" > "$scratch/floor.cpp"
  if "$cxx" -std=c++20 -fsyntax-only -I"$src" "$scratch/floor.cpp" 2> "$scratch/errors"; then got=compiles; else got=fails; fi
  if [[ $got != "$expect" ]]; then
    echo "expected \"$body\" with $header to $expect; it $got"; cat "$scratch/errors"; status=1
  fi
done
((status == 0)) && echo "each floor's context reaches only its own floor's state and the floors' below"
exit $status
