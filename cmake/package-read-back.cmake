# SPDX-License-Identifier: MIT
# Run by cpack after it makes a package: the package is read back, and must
# hold the files that it was made of, byte for byte, links as links, and
# nothing else: what the install put in cpack's staging tree. What the
# package holds is read first from its list of members, and a member that
# it is not made of is refused there, before anything is unpacked: named
# from /, through .. or below a link, it would be unpacked outside. A
# package that holds anything else, or cannot be read, is removed before
# cpack would put it in place, so that cpack reports no package, and this
# says why. A package that cmake cannot unpack (a generator other than the
# archives and DEB) is not judged.
# cpack-checks.cmake keeps cpack from making packages under the paths where
# its own search of the staging tree goes wrong.

find_program(tarvelo_find find)

# Sets `out` to the lines of `text`, each less a leading ./, as a list.
function(tarvelo_lines text out)
  string(REGEX REPLACE "(^|\n)\\./" "\\1" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Sets `out` to the files and links under `directory`, by their paths there,
# as find(1) walks it, taking the path as it stands and not as a pattern;
# and `fault` to why it cannot, or to nothing.
function(tarvelo_files_under directory out fault)
  set(${fault} "" PARENT_SCOPE)
  if(NOT tarvelo_find)
    string(CONCAT why "cannot be read back: cpack: find is missing; the Debian package findutils brings it:\n"
           "  apt-get install -y findutils")
    set(${fault} "${why}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND "${tarvelo_find}" . "(" -type f -o -type l ")" WORKING_DIRECTORY "${directory}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    set(${fault} "cannot be read back: find failed in ${directory}: ${said}" PARENT_SCOPE)
  endif()
  tarvelo_lines("${listed}" files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Sets `out` to the members of `archive` that are no directories, and
# `directories` to those that are, each by its name less a leading ./ and a
# trailing /; and `fault` to why they cannot be read, or to nothing.
function(tarvelo_members archive out directories fault)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${archive}" OUTPUT_VARIABLE listed
                  RESULT_VARIABLE status ERROR_QUIET)
  set(${fault} "" PARENT_SCOPE)
  if(NOT status EQUAL 0)
    set(${fault} "cannot be read back by cmake -E tar" PARENT_SCOPE)
  endif()
  tarvelo_lines("${listed}" names)
  set(members "")
  set(folders "")
  foreach(name IN LISTS names)
    if(name MATCHES "^(.*)/$")
      list(APPEND folders "${CMAKE_MATCH_1}")
    elseif(NOT name STREQUAL "")
      list(APPEND members "${name}")
    endif()
  endforeach()
  set(${out} "${members}" PARENT_SCOPE)
  set(${directories} "${folders}" PARENT_SCOPE)
endfunction()

# Sets `out` to `path`'s link target, where it is a link, or its digest.
function(tarvelo_contents path out)
  if(IS_SYMLINK "${path}")
    file(READ_SYMLINK "${path}" contents)
    set(${out} "a link to ${contents}" PARENT_SCOPE)
  elseif(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
    file(SHA256 "${path}" contents)
    set(${out} "${contents}" PARENT_SCOPE)
  else()
    set(${out} "nothing" PARENT_SCOPE)
  endif()
endfunction()

if(NOT CPACK_GENERATOR MATCHES "^(TGZ|TBZ2|TXZ|TZ|TZST|ZIP|7Z|DEB)$")
  return()
endif()

# What the package is made of, by each file's path where its bytes are, and
# the top directory under which the package holds them.
set(origin "${CPACK_TEMPORARY_DIRECTORY}")
if(CPACK_GENERATOR STREQUAL "DEB")
  # Beside the staged files lie the package's own members and their makings.
  string(APPEND origin "${CPACK_PACKAGING_INSTALL_PREFIX}")
endif()
tarvelo_files_under("${origin}" files fault)
if(CPACK_GENERATOR STREQUAL "DEB")
  string(REGEX REPLACE "^/" "" top "${CPACK_PACKAGING_INSTALL_PREFIX}/")
elseif(CPACK_INCLUDE_TOPLEVEL_DIRECTORY)
  set(top "${CPACK_PACKAGE_FILE_NAME}/")
else()
  set(top "")
endif()
set(wanted "")
set(parents "")
foreach(file IN LISTS files)
  list(APPEND wanted "${top}${file}")
  get_filename_component(parent "${top}${file}" DIRECTORY)
  while(NOT parent STREQUAL "")
    list(APPEND parents "${parent}")
    get_filename_component(parent "${parent}" DIRECTORY)
  endwhile()
endforeach()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  set(unpacked "${CPACK_TEMPORARY_DIRECTORY}.unpacked")
  file(REMOVE_RECURSE "${unpacked}")
  set(archive "${package}")
  if(fault STREQUAL "" AND CPACK_GENERATOR STREQUAL "DEB")
    # A Debian package's files are in its data member.
    tarvelo_members("${package}" members directories fault)
    foreach(member IN LISTS members directories)
      if(NOT member MATCHES "^(debian-binary|control\\.tar(\\.[a-z]+)?|data\\.tar(\\.[a-z]+)?)$")
        set(fault "holds the member ${member}, which is none of a Debian package's")
      elseif(member MATCHES "^data")
        set(archive "${unpacked}/members/${member}")
      endif()
    endforeach()
    if(fault STREQUAL "")
      file(MAKE_DIRECTORY "${unpacked}/members")
      execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${package}" WORKING_DIRECTORY "${unpacked}/members"
                      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
  if(fault STREQUAL "")
    tarvelo_members("${archive}" held directories fault)
  endif()
  if(fault STREQUAL "")
    set(extra "${held}")
    if(NOT wanted STREQUAL "")
      list(REMOVE_ITEM extra ${wanted})
    endif()
    foreach(directory IN LISTS directories)
      list(FIND parents "${directory}" at)
      if(at EQUAL -1)
        list(APPEND extra "${directory}/")
      endif()
    endforeach()
    set(lacking "${wanted}")
    if(NOT held STREQUAL "")
      list(REMOVE_ITEM lacking ${held})
    endif()
    list(LENGTH extra extra_count)
    list(LENGTH lacking lacking_count)
    if(extra_count GREATER 0)
      list(GET extra 0 first)
      set(fault "holds ${extra_count} members that it is not made of, as ${first}")
    endif()
    if(lacking_count GREATER 0)
      list(GET lacking 0 first)
      if(NOT fault STREQUAL "")
        string(APPEND fault ", and ")
      endif()
      string(APPEND fault "lacks ${lacking_count} of the files that it is made of, as ${first}")
    endif()
  endif()
  if(fault STREQUAL "")
    # Every member is one that the package is made of: none lands outside.
    file(MAKE_DIRECTORY "${unpacked}/files")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archive}" WORKING_DIRECTORY "${unpacked}/files"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(fault "cannot be read back by cmake -E tar")
    endif()
    foreach(file IN LISTS files)
      if(NOT fault STREQUAL "")
        break()
      endif()
      tarvelo_contents("${origin}/${file}" made_of)
      tarvelo_contents("${unpacked}/files/${top}${file}" holds)
      if(NOT made_of STREQUAL holds)
        set(fault "holds a ${file} that is not the one it is made of")
      endif()
    endforeach()
  endif()
  file(REMOVE_RECURSE "${unpacked}")
  if(NOT fault STREQUAL "")
    file(REMOVE ${CPACK_PACKAGE_FILES})
    if(NOT fault MATCHES "\n")
      string(APPEND fault ".")
    endif()
    message(FATAL_ERROR "tarvelo: cpack makes no package: ${name}, made in ${CPACK_TEMPORARY_DIRECTORY}, "
                        "${fault}")
  endif()
endforeach()
