# SPDX-License-Identifier: MIT
# The checks of the program for the 80386, as tests of a build tree for it,
# with their files handed over by CMake: its ELF file and segment layout,
# its instructions and its system calls (label i386-program, which
# .ci/check-i386-program runs by hand), and the tests of the ELF and
# instruction checks on copies of it broken on purpose (label i386-checks).
# A tool that a check needs and that is missing fails the check, naming the
# tool and the Debian package that brings it: Python 3 here, with the
# modules of its standard library that the checks import, which python3
# brings (python3-minimal has none of them); the others in the checks
# themselves.
set(TARVELO_CHECKS_DIR "${PROJECT_SOURCE_DIR}/.ci")
find_package(Python3 COMPONENTS Interpreter)
set(tarvelo_python_usable OFF)
if(Python3_Interpreter_FOUND)
  execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import dataclasses, gzip, lzma, shutil, tarfile"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(tarvelo_python_usable ON)
  endif()
endif()

# A test that fails at once, saying that `tool` is missing.
function(tarvelo_add_missing_tool_test name tool package)
  add_test(NAME ${name}
           COMMAND sh -c "echo '${name}: ${tool} is missing; the Debian package ${package} brings it (apt-get install -y ${package})' >&2; exit 1")
endfunction()

function(tarvelo_add_python_check name label script)
  if(tarvelo_python_usable)
    add_test(NAME ${name} COMMAND "${Python3_EXECUTABLE}" "${TARVELO_CHECKS_DIR}/${script}" ${ARGN})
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
                 "$<TARGET_FILE:tarvelo_fixture_probe>" "${PROJECT_SOURCE_DIR}/examples/mca-pos.sample")
set_tests_properties(i386_program.system_calls PROPERTIES LABELS i386-program)

tarvelo_add_python_check(i386_checks.elf_refuses_broken_copies i386-checks
                         test-check-i386-elf "${program}")
tarvelo_add_python_check(i386_checks.instructions_refuse_broken_copies i386-checks
                         test-check-i386-instructions "${program}")
