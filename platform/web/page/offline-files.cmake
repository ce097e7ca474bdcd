# Writes the site's service worker (SITE/sw.js) from its template: the list of every file in the
# site folder as the build left it (so a file added to the site is kept offline too) with the
# hash of each, and a version that is the hash of them all, so a changed file makes a new worker
# and a new cache. The worker is rewritten only when that changes.
# Usage: cmake -DSITE=FOLDER -DTEMPLATE=sw.js -P offline-files.cmake
file(GLOB_RECURSE names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(fingerprints "")
set(SITE_FILES "")
foreach(name ${names})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND fingerprints "${name} ${hash}\n")
  string(APPEND SITE_FILES "  ['${name}', '${hash}'],\n")
endforeach()
string(SHA256 whole "${fingerprints}")
string(SUBSTRING ${whole} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
