# shellcheck shell=bash
# at_exit COMMAND [ARGUMENTS...]: runs the command when the script ends, however it ends. The
# commands run in the reverse order of their registration, so what was started last is stopped
# first; one that fails does not keep the others from running.
at_exit_commands=()
at_exit() {
  local command
  printf -v command '%q ' "$@"
  at_exit_commands=("$command" "${at_exit_commands[@]}")
  trap at_exit_run EXIT
}
at_exit_run() {
  local command
  for command in "${at_exit_commands[@]}"; do
    eval "$command" || true
  done
}
