# Every outside library is found here, and each becomes one imported target, ink::NAME, which is
# what the rest of the build links. So no CMakeLists names a folder of this machine, and the same
# files build against Debian's packages, a cross build's arm64 libraries or an Android NDK prefix
# (CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH).
#
# The order of the ways to find one: its targets where the project already has them (a library
# built beside the game, as SDL's android-project builds SDL, SDL2_ttf and SDL2_mixer), the
# library's own CMake package (or CMake's find module for it), then pkg-config, then, where
# given, a plain search for its header and library file.
include_guard(GLOBAL)
find_package(PkgConfig QUIET)

# Sets `out` to the targets given when every one of them exists, to nothing otherwise.
function(_ink_all_targets out)
  set(all ${ARGN})
  foreach(t ${ARGN})
    if(NOT TARGET ${t})
      set(all)
    endif()
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# ink_dependency(NAME [PACKAGE package [COMPONENTS ...]] [TARGETS target...] [PKG_CONFIG module...]
#                [HEADER file [HEADER_SUFFIXES dir...]] [LIBRARY file-name...] [OPTIONAL])
# Makes ink::NAME, or stops the configuration saying what was tried. With OPTIONAL, a library that
# is not found leaves no target; INK_HAVE_NAME tells which.
function(ink_dependency name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIONAL" "PACKAGE;HEADER"
                        "COMPONENTS;TARGETS;PKG_CONFIG;HEADER_SUFFIXES;LIBRARY")
  set(target ink::${name})
  if(TARGET ${target})
    set(INK_HAVE_${name} ON PARENT_SCOPE)
    return()
  endif()
  set(found)
  set(how)
  set(tried)

  if(arg_TARGETS)
    _ink_all_targets(all ${arg_TARGETS})
    if(all)
      set(found ${all})
      set(how "targets ${all} of this project")
    endif()
  endif()

  if(NOT found AND arg_PACKAGE)
    list(APPEND tried "the CMake package ${arg_PACKAGE}")
    if(arg_COMPONENTS)
      find_package(${arg_PACKAGE} QUIET COMPONENTS ${arg_COMPONENTS})
    else()
      find_package(${arg_PACKAGE} QUIET)
    endif()
    _ink_all_targets(all ${arg_TARGETS})
    if(${arg_PACKAGE}_FOUND AND all)
      set(found ${all})
      set(how "CMake package ${arg_PACKAGE}")
    endif()
  endif()

  if(NOT found AND arg_PKG_CONFIG)
    list(APPEND tried "pkg-config ${arg_PKG_CONFIG}")
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(INK_PC_${name} QUIET IMPORTED_TARGET GLOBAL ${arg_PKG_CONFIG})
      if(INK_PC_${name}_FOUND)
        set(found PkgConfig::INK_PC_${name})
        set(how "pkg-config ${arg_PKG_CONFIG}")
      endif()
    endif()
  endif()

  # A library whose development files are not installed for the target (Debian's arm64 SDL2_mixer:
  # see scripts/install-arm64-deps.sh) is found by its header and its run-time file name.
  if(NOT found AND (arg_HEADER OR arg_LIBRARY))
    list(APPEND tried "the files ${arg_HEADER} ${arg_LIBRARY}")
    set(ok ON)
    set(include_dir)
    set(library)
    if(arg_HEADER)
      find_path(INK_${name}_INCLUDE_DIR ${arg_HEADER} PATH_SUFFIXES ${arg_HEADER_SUFFIXES}
                DOC "the folder that holds ${arg_HEADER}")
      if(INK_${name}_INCLUDE_DIR)
        set(include_dir ${INK_${name}_INCLUDE_DIR})
      else()
        set(ok OFF)
      endif()
    endif()
    if(arg_LIBRARY)
      find_library(INK_${name}_LIBRARY NAMES ${arg_LIBRARY} DOC "the ${name} library")
      if(INK_${name}_LIBRARY)
        set(library ${INK_${name}_LIBRARY})
      else()
        set(ok OFF)
      endif()
    endif()
    if(ok)
      add_library(ink_files_${name} INTERFACE IMPORTED GLOBAL)
      if(include_dir)
        set_target_properties(ink_files_${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include_dir}")
      endif()
      if(library)
        set_target_properties(ink_files_${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${library}")
      endif()
      set(found ink_files_${name})
      set(how "files ${include_dir} ${library}")
    endif()
  endif()

  if(NOT found)
    if(arg_OPTIONAL)
      message(STATUS "${name}: not found (tried ${tried})")
      set(INK_HAVE_${name} OFF PARENT_SCOPE)
      return()
    endif()
    list(JOIN tried ", " tried)
    message(FATAL_ERROR "${name} was not found; tried ${tried}. Install it (scripts/install-deps.sh) "
                        "or point CMAKE_PREFIX_PATH at where it is.")
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${found}")
  message(STATUS "${name}: ${how}")
  set(INK_HAVE_${name} ON PARENT_SCOPE)
endfunction()
