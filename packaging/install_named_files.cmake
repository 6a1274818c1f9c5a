# Run by cmake --install (and so by the package builds): the files whose text
# names installed places are written for the prefix they are installed
# under, which need not be the one the build was configured for.
#
# The install rule sets MOLVEX_PACKAGING_SOURCE (packaging/), MOLVEX_WORK
# (a folder of the build), PROJECT_VERSION, MOLVEX_RELEASE_DATE and the
# places under the prefix: MOLVEX_GAMESDIR, MOLVEX_LIBEXECDIR,
# MOLVEX_DATADIR, MOLVEX_MANDIR, MOLVEX_DOCDIR.

function(molvex_installed_place out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

molvex_installed_place(games "${MOLVEX_GAMESDIR}")
molvex_installed_place(libexec "${MOLVEX_LIBEXECDIR}")
molvex_installed_place(data "${MOLVEX_DATADIR}")
molvex_installed_place(man "${MOLVEX_MANDIR}")
molvex_installed_place(CMAKE_INSTALL_FULL_DOCDIR "${MOLVEX_DOCDIR}")
set(MOLVEX_PROGRAM "${games}/molvex")
set(MOLVEX_LAUNCHER "${libexec}/molvex/molvex-launch")

file(MAKE_DIRECTORY "${MOLVEX_WORK}")
foreach(file molvex-launch org.molvex.Molvex.desktop molvex.6)
  configure_file("${MOLVEX_PACKAGING_SOURCE}/${file}.in" "${MOLVEX_WORK}/${file}" @ONLY)
endforeach()
# Debian wants manual pages compressed, without a time stamp.
execute_process(COMMAND gzip -9nc "${MOLVEX_WORK}/molvex.6"
                OUTPUT_FILE "${MOLVEX_WORK}/molvex.6.gz" RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the manual page")
endif()

file(INSTALL "${MOLVEX_WORK}/molvex-launch" DESTINATION "${libexec}/molvex"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
file(INSTALL "${MOLVEX_WORK}/org.molvex.Molvex.desktop" DESTINATION "${data}/applications")
file(INSTALL "${MOLVEX_WORK}/molvex.6.gz" DESTINATION "${man}/man6")
