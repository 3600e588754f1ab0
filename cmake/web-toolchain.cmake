# Builds the game for WebAssembly with Debian's Emscripten: the page for the
# browser, and the program and its tests for node, which runs them here.
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake
#         -DBC_NATIVE_BUILD=build
#
# The data files come from a native build (BC_NATIVE_BUILD), whose asset
# compiler makes them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Test programs and the node program run under node.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node CACHE FILEPATH "Runs the built programs" FORCE)
# Emscripten's JavaScript optimiser loads its parser from Debian's node modules.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The game reports its failures by exception; Emscripten leaves them out unless asked.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# Node programs: node 20's fetch cannot load the .wasm from a path, so it is
# compiled as the program starts; files are the machine's own.  The page sets
# its own options over these.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fexceptions -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576")
