# SPDX-License-Identifier: MIT
# The reader of the listing and the XGA decoder return what they found and
# print nothing: main alone writes the report. Fails when the objects of the
# libraries given call anything that writes to a stream or a descriptor, as
# nm lists the symbols they need from elsewhere.
#   cmake -D NM=nm -D LIBRARIES="libtarvelo_pos.a;libtarvelo_xga.a" -P libraries_print_nothing.cmake
cmake_minimum_required(VERSION 3.20)
set(writers printf vprintf fprintf vfprintf dprintf vdprintf __printf_chk __fprintf_chk
    puts fputs putchar putc fputc _IO_putc fwrite perror write writev stdout stderr
    _ZSt4cout _ZSt4cerr _ZSt4clog)
# In the portable form that GNU's nm and LLVM's both write: a line a symbol,
# its name, then its type, U for one the objects need.
execute_process(COMMAND "${NM}" --portability --undefined-only ${LIBRARIES}
                OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the symbols of ${LIBRARIES}")
endif()
string(REGEX MATCHALL "[^ \n]+ U" needed "${listed}")
set(found "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE " U$" "" symbol "${entry}")
  if(symbol IN_LIST writers)
    list(APPEND found "${symbol}")
  endif()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found " " found)
  message(FATAL_ERROR "the reader and the decoder must print nothing, yet they call: ${found}")
endif()
message(STATUS "the reader and the decoder call nothing that writes")
