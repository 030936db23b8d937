# SPDX-License-Identifier: MIT
# Paths in the commands that cpack's messages offer, quoted for the shell,
# so that a command pasted whole runs as it reads, whatever the path holds.

# Sets `out` to `text` in single quotes, each ' in it written '\''.
function(tarvelo_shell_quoted text out)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()
