# Installs the build into a scratch prefix and checks the installed layout:
# the executable in bin/, the program data in share/vellumore, the artwork
# below it in artwork/, the desktop entry, the icon and the file types.
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch prefix> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(data ${PREFIX}/share/vellumore)
set(expected
  bin/vellumore
  share/applications/vellumore.desktop
  share/icons/hicolor/128x128/apps/vellumore.png
  share/mime/packages/vellumore.xml
  share/vellumore/splash.bmp share/vellumore/notavail.wmf share/vellumore/nopaper.wmf
  share/vellumore/default.sym share/vellumore/Head0.bmp share/vellumore/Head17.bmp
  share/vellumore/rhyme.dic share/vellumore/rhyme.dic.notice
  share/vellumore/marrick.sty share/vellumore/pelloway.sty share/vellumore/quilln.sty
  share/vellumore/dovrell.sty share/vellumore/kestova.sty share/vellumore/brenlow.sty
  share/vellumore/Template/Greets/Everyday/name.txt
  share/vellumore/Template/Greets/Everyday/birthday/Greets.tpl
  share/vellumore/Template/Greets/Everyday/birthday/phrase.txt
  share/vellumore/artwork/backgrnd/an2.jpg)
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(GLOB occasions LIST_DIRECTORIES true ${data}/Template/Greets/Everyday/*)
foreach(o ${occasions})
  if(IS_DIRECTORY ${o} AND NOT EXISTS ${o}/Greets.tpl)
    message(FATAL_ERROR "occasion without designs: ${o}")
  endif()
endforeach()
file(GLOB pictures ${data}/artwork/clipart/*.wmf)
list(LENGTH pictures count)
if(count LESS 300)
  message(FATAL_ERROR "only ${count} clip-art pictures installed")
endif()
# Nothing of the build's own (CMake files, the executable) among the data,
# and the artwork only below artwork/.
foreach(stray CMakeFiles vellumore clipart backgrnd)
  if(EXISTS ${data}/${stray})
    message(FATAL_ERROR "stray in share/vellumore: ${stray}")
  endif()
endforeach()

# The desktop entry starts the installed program for the project types.
file(READ ${PREFIX}/share/applications/vellumore.desktop desktop)
foreach(line "Exec=vellumore %f" "Icon=vellumore" "MimeType=application/x-vellumore-card;application/x-vellumore-project;")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()

# The file types compile, and name the card and the other project files.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  execute_process(COMMAND ${UPDATE_MIME} ${PREFIX}/share/mime RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT EXISTS ${PREFIX}/share/mime/globs2)
    message(FATAL_ERROR "update-mime-database failed: ${err}")
  endif()
  file(READ ${PREFIX}/share/mime/globs2 globs)
  foreach(glob "application/x-vellumore-card:*.crd" "application/x-vellumore-project:*.cer"
               "application/x-vellumore-project:*.bnr")
    string(FIND "${globs}" "${glob}" at)
    if(at LESS 0)
      message(FATAL_ERROR "file types lack ${glob}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${PREFIX})
