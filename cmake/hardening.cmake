# The hardening a Debian package build gets from dpkg-buildflags (fortified
# functions, stack protector, read-only relocations bound at start, a
# position-independent program), for builds of our own: the flags are asked
# of dpkg-buildflags where it is installed, so they follow the distribution,
# and otherwise are those of Debian 12. Only the hardening flags are taken;
# optimisation and debugging stay the build type's.

function(molvex_hardening_flags variable result)
  set(flags "")
  find_program(MOLVEX_DPKG_BUILDFLAGS dpkg-buildflags)
  if(MOLVEX_DPKG_BUILDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${MOLVEX_DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(status EQUAL 0)
      separate_arguments(all UNIX_COMMAND "${text}")
      foreach(flag IN LISTS all)
        if(flag MATCHES "^(-D_FORTIFY_SOURCE=|-fstack-protector|-fstack-clash-protection|-fcf-protection|-Wformat|-Werror=format-security|-Wl,-z,)")
          list(APPEND flags ${flag})
        endif()
      endforeach()
      set(${result} ${flags} PARENT_SCOPE)
      return()
    endif()
  endif()
  if(variable STREQUAL "CPPFLAGS")
    set(flags -D_FORTIFY_SOURCE=2)
  elseif(variable STREQUAL "CXXFLAGS")
    set(flags -fstack-protector-strong -Wformat -Werror=format-security)
  elseif(variable STREQUAL "LDFLAGS")
    set(flags -Wl,-z,relro -Wl,-z,now)
  endif()
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

molvex_hardening_flags(CPPFLAGS molvex_hardening_cppflags)
molvex_hardening_flags(CXXFLAGS molvex_hardening_cxxflags)
molvex_hardening_flags(LDFLAGS molvex_hardening_ldflags)
add_compile_options(${molvex_hardening_cppflags} ${molvex_hardening_cxxflags})
add_link_options(${molvex_hardening_ldflags})
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "Hardening: ${molvex_hardening_cppflags} ${molvex_hardening_cxxflags} "
               "${molvex_hardening_ldflags}, position-independent")
