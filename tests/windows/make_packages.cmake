# Makes the setup program and the portable ZIP with CPack into FOLDER, as `cpack` in the build
# folder makes them, and unpacks the ZIP into FOLDER/portable for the tests that use it.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${FOLDER} COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY ${FOLDER}/portable)
file(ARCHIVE_EXTRACT INPUT ${FOLDER}/${PACKAGE}.zip DESTINATION ${FOLDER}/portable)
