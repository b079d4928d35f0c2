# Sourced by the test launchers. require_tools TOOL...: with CI=true a
# missing outside tool fails the run; elsewhere the test is skipped (77).
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      if [[ "${CI:-}" == "true" ]]; then
        echo "required tool missing in CI: $tool" >&2
        exit 1
      fi
      echo "SKIP: tool not installed: $tool"
      exit 77
    fi
  done
}
