# The browser build's toolchain: Debian's emscripten, with every library found in the prefix that
# web/libs/build-libs fills (and nowhere on the host).
set(SNOWFIGHT_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-libs/prefix" CACHE PATH
    "Where the browser build's libraries are installed")
get_filename_component(SNOWFIGHT_WEB_PREFIX "${SNOWFIGHT_WEB_PREFIX}" ABSOLUTE)

if(NOT EMSCRIPTEN_ROOT_PATH)
  if(DEFINED ENV{EMSCRIPTEN})
    set(EMSCRIPTEN_ROOT_PATH "$ENV{EMSCRIPTEN}")
  else()
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
  endif()
endif()
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH "${SNOWFIGHT_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SNOWFIGHT_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${SNOWFIGHT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Debian's emcc finds its JavaScript tools only through NODE_PATH; give it to every compile and link.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Exceptions are caught in a few places (bad JSON, a failed conversion): without these flags any
# throw aborts the program.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# libc++ 13's gaps, filled for this build only (see the header); its coroutines live in
# <experimental/coroutine>, which clang 14 accepts with a deprecation note.
string(APPEND CMAKE_CXX_FLAGS_INIT " -include ${CMAKE_CURRENT_LIST_DIR}/compat/libcxx_gaps.h"
       " -Wno-deprecated-experimental-coroutine")
