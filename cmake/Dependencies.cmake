# Every outside library the project uses, found once. scripts/setup.sh installs them on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Debian's CMake config files for Bullet, libzip, httplib, imgui and stb are broken or missing: use pkg-config.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet>=3.24)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip>=1.7)

# Recast/Detour ships neither a config file nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY NAMES ${lib} REQUIRED)
  add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${lib} PROPERTIES
    IMPORTED_LOCATION "${${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()
set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)

find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(Boost 1.81 REQUIRED CONFIG)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(glm REQUIRED CONFIG)

if(RR_BUILD_DESKTOP)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED)
  find_package(SDL2 REQUIRED CONFIG)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()

if(RR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(RR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
