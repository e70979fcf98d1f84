# Writes the service worker from its template: @FILES@ becomes the list of
# files to cache and @CACHE@ a name that changes whenever any of them does.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes "${hash}")
  list(APPEND quoted "'./${file}'")
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING "${digest}" 0 16 CACHE)
list(JOIN quoted ", " FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
