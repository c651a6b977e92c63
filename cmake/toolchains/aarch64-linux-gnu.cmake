# A cross build for 64-bit ARM Linux (arm64) on Debian: the cross compiler g++-aarch64-linux-gnu
# and the arm64 libraries installed beside the build machine's own, in Debian's multiarch folders
# (/usr/lib/aarch64-linux-gnu with their CMake and pkg-config files, /usr/include/aarch64-linux-gnu
# for the headers that differ by architecture). scripts/install-arm64-deps.sh installs them all.
#   cmake --preset arm64   (CMakePresets.json; scripts/test-arm64.sh builds and tests it)
# Its programs run on the build machine under qemu-user, the tests included.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads the arm64 .pc files, never the build machine's.
find_program(INK_AARCH64_PKG_CONFIG aarch64-linux-gnu-pkg-config)
if(INK_AARCH64_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${INK_AARCH64_PKG_CONFIG} CACHE FILEPATH "pkg-config for arm64")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# The build's own programs run under qemu-user: ctest runs every test through it, and the tests
# put it before each program they start (the build's run-target script). The arm64 loader and C
# library are Debian's multiarch ones (libc6:arm64, /lib/ld-linux-aarch64.so.1), which every arm64
# library package brings, so qemu needs no -L: the programs load what they were linked against.
find_program(INK_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(INK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${INK_QEMU_AARCH64})
endif()
