#!/usr/bin/env bash
# Shows that check_state_writes.sh sees a write to a floor's state from
# outside its owner: on a scratch copy of the sources it passes as the tree
# stands, then fails on each planted write (and passes on each planted
# read, and on a write in the owner's own folder). Usage:
# check_state_writes_test.sh SOURCE_DIR
set -euo pipefail
src=$1
check=$src/tests/floors/check_state_writes.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for dir in lib shell installer overlays fuzz; do
  [[ -d $src/$dir ]] && cp -r "$src/$dir" "$scratch/$dir"
done

status=0
if ! out=$(bash "$check" "$scratch"); then
  echo "the check fails on the tree as it stands:"; echo "$out"; status=1
fi

# file in the copy @ line planted at its end @ fail or pass
cases=(
  "lib/files/status_line.cpp@void f(vrx::Context& ctx) { ctx.menu.help_location = 3; }@fail"
  "lib/utilities/palettes_menu.cpp@void f(vrx::Context& ctx) { ctx.files.file_status = 0; }@fail"
  "shell/program_launch.cpp@void f(vrx::Context& ctx) { ++ctx.menu.menu_depth; }@fail"
  "lib/macros/macro_store.cpp@void f(vrx::FormsContext& ctx) { ctx.keys.recording_count--; }@fail"
  "lib/palette/palette_job.cpp@void f(vrx::PaletteContext& ctx) { ctx.files.retry_prompts |= 1; }@fail"
  "overlays/routines/configuration_step.cpp@void f(vrx::Context& ctx) { ctx.keys.macro_table[0].key = 7; }@fail"
  "lib/macros/macro_editor.cpp@void f(vrx::FormsContext& ctx) { ctx.keys.active_macro_file.clear(); }@fail"
  "lib/forms/form_pages.cpp@void f(vrx::FormsContext& ctx_) { ctx_.screen.scheme.attr_field = 1; }@fail"
  "lib/macros/macro_recording.cpp@void f(vrx::FormsContext& ctx) { KeyboardState& keys = ctx.keys; }@fail"
  "lib/output/printing.cpp@void f(vrx::OutputContext& ctx) { uint16_t& h = ctx.menu.help_location; }@fail"
  "lib/files/status_line.cpp@bool f(vrx::FilesContext& ctx) { return ctx.menu.help_location == 3; }@pass"
  "lib/files/status_line.cpp@void f(vrx::FilesContext& ctx) { const MenuState& menu = ctx.menu; }@pass"
  "lib/dialogs/menu_bar.cpp@void f(vrx::DialogsContext& ctx) { ctx.menu.help_location = 3; }@pass"
)
for c in "${cases[@]}"; do
  IFS='@' read -r file line expect <<< "$c"
  cp "$src/$file" "$scratch/$file"
  printf '%s\n' "$line" >> "$scratch/$file"
  if out=$(bash "$check" "$scratch"); then got=pass; else got=fail; fi
  if [[ $got != "$expect" ]]; then
    echo "expected the check to $expect on \"$line\" in $file, it did not:"; echo "$out"; status=1
  elif [[ $got == fail && $out != *"$file:"* ]]; then
    echo "the check failed on \"$line\" without naming $file:"; echo "$out"; status=1
  fi
  cp "$src/$file" "$scratch/$file"
done
((status == 0)) && echo "the state check passes on the tree and fails on each planted write"
exit $status
