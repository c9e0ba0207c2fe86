# Cross build for 64-bit ARM (the phones' CPU) with Debian's cross compiler and the arm64 multiarch
# -dev packages (`dpkg --add-architecture arm64`; scripts/arm64.sh installs them). Programs built here
# run under qemu-user: CMake runs them through CMAKE_CROSSCOMPILING_EMULATOR (test discovery, CTest).
#   cmake --preset arm64            or   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(SKORBIT_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${SKORBIT_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SKORBIT_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${SKORBIT_CROSS_TRIPLE})

# The cross compiler's own target root (its libc, libstdc++ and loader); multiarch libraries live in
# /usr/lib/aarch64-linux-gnu of the host root, which CMake searches through CMAKE_LIBRARY_ARCHITECTURE.
set(SKORBIT_CROSS_SYSROOT /usr/${SKORBIT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${SKORBIT_CROSS_SYSROOT} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the target's .pc files only (Debian's wrapper sets the search path).
find_program(SKORBIT_CROSS_PKG_CONFIG ${SKORBIT_CROSS_TRIPLE}-pkg-config)
if(SKORBIT_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${SKORBIT_CROSS_PKG_CONFIG} CACHE FILEPATH "pkg-config for the target")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${SKORBIT_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "/")
endif()

# Test discovery and CTest run the target's programs under qemu-user. The loader must come from the
# same glibc build as the libc it loads: the arm64 -dev packages bring libc6:arm64 into the multiarch
# root, and the loader of the cross root (another Debian revision) then loads that libc and spins
# forever in the first pthread_create. So the root is "/" when libc6:arm64 is there, the cross root
# otherwise.
if(EXISTS /lib/ld-linux-aarch64.so.1 AND EXISTS /usr/lib/${SKORBIT_CROSS_TRIPLE}/libc.so.6)
  set(SKORBIT_QEMU_ROOT /)
else()
  set(SKORBIT_QEMU_ROOT ${SKORBIT_CROSS_SYSROOT})
endif()
find_program(SKORBIT_QEMU_AARCH64 qemu-aarch64)
if(SKORBIT_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SKORBIT_QEMU_AARCH64} -L ${SKORBIT_QEMU_ROOT})
endif()
