# Lays out the addon's npm package in STAGE_DIR, ready for `npm pack` or to be
# installed as it is: the package files from SOURCE_DIR with VERSION written
# into package.json, the sources and binding.gyp for builds on install, the
# built ADDON where node-gyp-build looks for a prebuilt one
# (prebuilds/PREBUILD_TUPLE/kavrel-window.glibc.node), stripped with STRIP,
# and the loader bundled, so that an offline install needs nothing else.
foreach(argument SOURCE_DIR STAGE_DIR ADDON VERSION PREBUILD_TUPLE STRIP)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "stage_npm_package: ${argument} is not set")
  endif()
endforeach()

set(loader ${SOURCE_DIR}/node_modules/node-gyp-build)
if(NOT EXISTS ${loader}/package.json)
  message(FATAL_ERROR "stage_npm_package: ${loader} is missing; run `npm ci --ignore-scripts` in ${SOURCE_DIR} (scripts/setup does)")
endif()

file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR})

# The version goes in after the name, the rest of the manifest as it is written.
file(READ ${SOURCE_DIR}/package.json manifest)
string(JSON name GET "${manifest}" name)
string(REPLACE "\"name\": \"${name}\",\n" "\"name\": \"${name}\",\n  \"version\": \"${VERSION}\",\n" manifest "${manifest}")
string(JSON staged_version ERROR_VARIABLE error GET "${manifest}" version)
if(NOT staged_version STREQUAL VERSION)
  message(FATAL_ERROR "stage_npm_package: could not write the version into package.json")
endif()
file(WRITE ${STAGE_DIR}/package.json "${manifest}")

file(COPY ${SOURCE_DIR}/index.js ${SOURCE_DIR}/index.d.ts ${SOURCE_DIR}/binding.gyp DESTINATION ${STAGE_DIR})
foreach(part core node linux)
  file(GLOB sources ${SOURCE_DIR}/${part}/*.cpp ${SOURCE_DIR}/${part}/*.h)
  file(COPY ${sources} DESTINATION ${STAGE_DIR}/${part})
endforeach()

set(prebuild ${STAGE_DIR}/prebuilds/${PREBUILD_TUPLE}/kavrel-window.glibc.node)
file(MAKE_DIRECTORY ${STAGE_DIR}/prebuilds/${PREBUILD_TUPLE})
file(COPY_FILE ${ADDON} ${prebuild})
execute_process(COMMAND ${STRIP} --strip-unneeded ${prebuild} COMMAND_ERROR_IS_FATAL ANY)

file(COPY ${loader} DESTINATION ${STAGE_DIR}/node_modules)
