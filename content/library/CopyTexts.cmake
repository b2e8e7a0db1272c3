# Copies the card library's texts (name.txt, phrase.txt) from SRC into DST
# with the CR LF line ends the program reads, each through a temporary file
# renamed over its final name.
file(GLOB_RECURSE texts RELATIVE ${SRC} ${SRC}/*.txt)
foreach(t ${texts})
  file(READ ${SRC}/${t} body)
  string(REPLACE "\r\n" "\n" body "${body}")
  string(REPLACE "\n" "\r\n" body "${body}")
  get_filename_component(dir ${DST}/${t} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${DST}/${t}.part "${body}")
  file(RENAME ${DST}/${t}.part ${DST}/${t})
endforeach()
