# SPDX-License-Identifier: MIT
# The checks of the program for the 80386, the one list of them: tests of a
# build tree for it, each handed its files by CMake. Label i386-program, the
# checks of the program itself, which .ci/check-i386-program runs by hand:
#   i386_program.elf           .ci/check-i386-elf: an ELF32 executable for
#                              the 80386, static, with a section table that
#                              shows, by type and by name, no constructors
#                              or destructors, and no more than 16 KiB,
#                              its segments laid out as the ELF loaders of
#                              old kernels need them;
#   i386_program.instructions  .ci/check-i386-instructions (objdump): every
#                              instruction one of the 80386's that a program
#                              may run, x87 ones excluded, judged whole,
#                              with its prefixes;
#   i386_program.system_calls  .ci/check-i386-system-calls (strace): no
#                              system call but open, read, write, close and
#                              exit, in runs of it and of the tree's
#                              tarvelo-saved-listing that take every path;
#   qemu-i386-486.*            the end-to-end suite against both under
#                              qemu-i386 -cpu 486 (qemu-user).
# Label i386-checks, the tests of the two checks that read the program's
# bytes, on copies of it broken on purpose (.ci/broken_copies.py):
#   i386_checks.elf_refuses_broken_copies           .ci/test-check-i386-elf
#   i386_checks.instructions_refuse_broken_copies   .ci/test-check-i386-instructions
# A tool that a check needs and that is missing fails the check, as
# .ci/missing-tool says it: Python 3 with the modules that the checks
# import (.ci/checks.py, run as a script) and qemu-i386 here, the others in
# the checks.
set(TARVELO_CHECKS_DIR "${PROJECT_SOURCE_DIR}/.ci")
find_package(Python3 COMPONENTS Interpreter)
set(tarvelo_python_usable OFF)
if(Python3_Interpreter_FOUND)
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${TARVELO_CHECKS_DIR}/checks.py"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(tarvelo_python_usable ON)
  endif()
endif()

# A test that fails at once, saying that `tool` is missing.
function(tarvelo_add_missing_tool_test name tool package)
  add_test(NAME ${name} COMMAND "${TARVELO_CHECKS_DIR}/missing-tool" ${name} "${tool}" ${package})
endfunction()

# The checks run from the sources, and each that they start inherits the
# environment: Python writes no compiled modules into .ci/, so that the
# checkout is left as it was.
function(tarvelo_add_python_check name label script)
  if(tarvelo_python_usable)
    add_test(NAME ${name} COMMAND "${Python3_EXECUTABLE}" "${TARVELO_CHECKS_DIR}/${script}" ${ARGN})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  else()
    tarvelo_add_missing_tool_test(${name} "python3 with its standard library" python3)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${label})
endfunction()

set(program "$<TARGET_FILE:tarvelo>")
tarvelo_add_python_check(i386_program.elf i386-program check-i386-elf "${program}")
tarvelo_add_python_check(i386_program.instructions i386-program check-i386-instructions "${program}")
add_test(NAME i386_program.system_calls
         COMMAND "${TARVELO_CHECKS_DIR}/check-i386-system-calls" "${program}"
                 "$<TARGET_FILE:tarvelo-saved-listing>" "${PROJECT_SOURCE_DIR}/examples/mca-pos.sample")
set_tests_properties(i386_program.system_calls PROPERTIES LABELS i386-program)

find_program(TARVELO_QEMU_I386 qemu-i386)
if(TARVELO_QEMU_I386)
  gtest_discover_tests(probe_end_to_end_test TEST_PREFIX "qemu-i386-486."
                       PROPERTIES TIMEOUT 60 LABELS i386-program
                       ENVIRONMENT "TARVELO_RUN_UNDER_QEMU=${TARVELO_QEMU_I386} -cpu 486")
else()
  message(WARNING "qemu-i386 not found (Debian package qemu-user): "
                  "the end-to-end suite cannot run the program for the 80386 as a 486, and says so")
  tarvelo_add_missing_tool_test(qemu-i386-486.end_to_end qemu-i386 qemu-user)
  set_tests_properties(qemu-i386-486.end_to_end PROPERTIES LABELS i386-program)
endif()

tarvelo_add_python_check(i386_checks.elf_refuses_broken_copies i386-checks test-check-i386-elf "${program}")
tarvelo_add_python_check(i386_checks.instructions_refuse_broken_copies i386-checks
                         test-check-i386-instructions "${program}")
