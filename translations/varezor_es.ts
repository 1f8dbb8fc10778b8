<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>ExtendedSearch</name>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Character set</source>
        <translation>Juego de &amp;caracteres</translation>
    </message>
    <message>
        <source>&amp;Latin (A-Z, a-z, 0-9)</source>
        <translation>&amp;Latino (A-Z, a-z, 0-9)</translation>
    </message>
    <message>
        <source>&amp;Hiragana (gojuon order)</source>
        <translation>&amp;Hiragana (orden gojūon)</translation>
    </message>
    <message>
        <source>&amp;Katakana (gojuon order)</source>
        <translation>&amp;Katakana (orden gojūon)</translation>
    </message>
    <message>
        <source>Hiragana (&amp;Unicode order)</source>
        <translation>Hiragana (orden &amp;Unicode)</translation>
    </message>
    <message>
        <source>Katakana (U&amp;nicode order)</source>
        <translation>Katakana (orden U&amp;nicode)</translation>
    </message>
    <message>
        <source>C&amp;yrillic</source>
        <translation>C&amp;irílico</translation>
    </message>
    <message>
        <source>From &amp;file...</source>
        <translation>Desde &amp;archivo...</translation>
    </message>
    <message>
        <source>&amp;Dakuten</source>
        <translation>&amp;Dakuten</translation>
    </message>
    <message>
        <source>&amp;Own values (が is a character of its own)</source>
        <translation>Valores &amp;propios (が es un carácter propio)</translation>
    </message>
    <message>
        <source>&amp;Mark after the kana (か then ゛)</source>
        <translation>&amp;Marca tras el kana (か y luego ゛)</translation>
    </message>
    <message>
        <source>&amp;Ignored (が stored as か)</source>
        <translation>&amp;Ignorado (が guardado como か)</translation>
    </message>
    <message>
        <source>&amp;Whole values</source>
        <translation>Valores &amp;enteros</translation>
    </message>
    <message>
        <source>&amp;Off (the tab&apos;s 8- or 16-bit search)</source>
        <translation>&amp;No (la búsqueda de 8 o 16 bits de la pestaña)</translation>
    </message>
    <message>
        <source>16-bit, &amp;little-endian</source>
        <translation>16 bits, &amp;little-endian</translation>
    </message>
    <message>
        <source>16-bit, &amp;big-endian</source>
        <translation>16 bits, &amp;big-endian</translation>
    </message>
    <message>
        <source>32-bit, l&amp;ittle-endian</source>
        <translation>32 bits, l&amp;ittle-endian</translation>
    </message>
    <message>
        <source>32-bit, bi&amp;g-endian</source>
        <translation>32 bits, bi&amp;g-endian</translation>
    </message>
    <message>
        <source>The choice holds until the program ends.</source>
        <translation>La elección se mantiene hasta que el programa termina.</translation>
    </message>
    <message>
        <source>Character sets (*.txt)|*.txt|All files|*.*</source>
        <translation>Juegos de caracteres (*.txt)|*.txt|Todos los archivos|*.*</translation>
    </message>
    <message>
        <source>The character set stays as it was.</source>
        <translation>El juego de caracteres queda como estaba.</translation>
    </message>
    <message>
        <source>The word cannot be searched: %1</source>
        <translation>La palabra no se puede buscar: %1</translation>
    </message>
    <message>
        <source>The word&apos;s letters lie further apart than %1-bit values reach: nothing can match.</source>
        <translation>Las letras de la palabra están más separadas de lo que alcanzan los valores de %1 bits: nada puede coincidir.</translation>
    </message>
    <message>
        <source>Se&amp;veral words...</source>
        <translation>Varias &amp;palabras...</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>no se puede crear un archivo en su carpeta.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>la escritura ha fallado (¿está lleno el disco?); el archivo no ha cambiado.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>no se puede reemplazar el archivo anterior; no ha cambiado.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>no es un archivo normal (es una carpeta, un dispositivo o una tubería); no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>el archivo es de solo lectura; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>No se puede escribir la tabla en %1: es el archivo ROM en el que se está buscando.</translation>
    </message>
    <message>
        <source>Load &amp;table...</source>
        <translation>Cargar &amp;tabla...</translation>
    </message>
    <message>
        <source>&amp;Unload table</source>
        <translation>&amp;Descargar tabla</translation>
    </message>
    <message>
        <source>Table &amp;window...</source>
        <translation>&amp;Ventana de tabla...</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Tabla: %1</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Archivo de tabla</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>No se puede leer la tabla %1.</translation>
    </message>
    <message>
        <source>Table conflicts</source>
        <translation>Conflictos en la tabla</translation>
    </message>
    <message>
        <source>The hit&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Las entradas del resultado chocan con la tabla cargada. Elija, para cada una, qué conservar.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>In the table</source>
        <translation>En la tabla</translation>
    </message>
    <message>
        <source>From the hit</source>
        <translation>Del resultado</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>the table&apos;s entry</source>
        <translation>la entrada de la tabla</translation>
    </message>
    <message>
        <source>the hit&apos;s entry</source>
        <translation>la entrada del resultado</translation>
    </message>
    <message>
        <source>both</source>
        <translation>ambas</translation>
    </message>
    <message>
        <source>Find pointers...</source>
        <translation>Buscar punteros...</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>No se puede usar la biblioteca de búsqueda: %1. No se ha realizado ninguna búsqueda.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La búsqueda se ha detenido: %1 se movió, cambió de tamaño o no se pudo leer durante la búsqueda. Se conservan los resultados encontrados hasta ese momento; el resto del archivo no se ha examinado.</translation>
    </message>
</context>
<context>
    <name>frmIndepthView</name>
    <message>
        <source>Find pointers...</source>
        <translation>Buscar punteros...</translation>
    </message>
</context>
<context>
    <name>frmLanguages</name>
    <message>
        <source>%1
The settings apply until the program ends.</source>
        <translation>%1
La configuración se aplica hasta que se cierre el programa.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Búsqueda relativa en archivos ROM: encuentra una palabra guardada en la codificación de texto propia de un juego.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>Archivo ROM que se abre al iniciar.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[ARCHIVO]</translation>
    </message>
</context>
<context>
    <name>varezor::completionwindow::SeveralWordsWindow</name>
    <message>
        <source>Several words and table completion</source>
        <translation>Varias palabras y completado de la tabla</translation>
    </message>
    <message>
        <source>&amp;Words, one a line:</source>
        <translation>&amp;Palabras, una por línea:</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>&amp;Cargar lista...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Cance&amp;lar</translation>
    </message>
    <message>
        <source>Table completion</source>
        <translation>Completado de la tabla</translation>
    </message>
    <message>
        <source>Search the words to see the encoding they agree on.</source>
        <translation>Busque las palabras para ver la codificación en la que coinciden.</translation>
    </message>
    <message>
        <source>Entries it gives:</source>
        <translation>Entradas que se obtienen:</translation>
    </message>
    <message>
        <source>Proposed from the text around the hits:</source>
        <translation>Propuestas a partir del texto alrededor de los resultados:</translation>
    </message>
    <message>
        <source>Several words</source>
        <translation>Varias palabras</translation>
    </message>
    <message>
        <source>Word lists (*.txt)</source>
        <translation>Listas de palabras (*.txt)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Cannot read the word list %1: no such file, or not a readable file.</source>
        <translation>No se puede leer la lista de palabras %1: el archivo no existe o no se puede leer.</translation>
    </message>
    <message>
        <source>The word list %1 is not UTF-8 text (line %2); nothing was loaded.</source>
        <translation>La lista de palabras %1 no es texto UTF-8 (línea %2); no se ha cargado nada.</translation>
    </message>
    <message>
        <source>The word list %1 holds no word.</source>
        <translation>La lista de palabras %1 no contiene ninguna palabra.</translation>
    </message>
    <message numerus="yes">
        <source>%n words loaded from %1.</source>
        <translation>
            <numerusform>%n palabra cargada de %1.</numerusform>
            <numerusform>%n palabras cargadas de %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The word list is empty: type the words one a line, or load a list.</source>
        <translation>La lista de palabras está vacía: escriba las palabras una por línea o cargue una lista.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that Windows-1252 cannot write. Choose a character set in the Search menu to search it.</source>
        <translation>«%1» contiene caracteres que Windows-1252 no puede escribir. Elija un juego de caracteres en el menú Buscar para buscarla.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be searched: %2</source>
        <translation>No se puede buscar «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>Searching %n words...</source>
        <translation>
            <numerusform>Buscando %n palabra...</numerusform>
            <numerusform>Buscando %n palabras...</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Cancelando...</translation>
    </message>
    <message>
        <source>Search cancelled.</source>
        <translation>Búsqueda cancelada.</translation>
    </message>
    <message>
        <source>None of the words was found in %1 with the search choices in force.</source>
        <translation>No se ha encontrado ninguna de las palabras en %1 con las opciones de búsqueda actuales.</translation>
    </message>
    <message>
        <source>%1 hits.</source>
        <translation>%1 resultados.</translation>
    </message>
    <message>
        <source>Not found: %1.</source>
        <translation>No encontradas: %1.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>End of string</source>
        <translation>Fin de cadena</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>Salto de línea</translation>
    </message>
    <message>
        <source>, little-endian</source>
        <translation>, little-endian</translation>
    </message>
    <message>
        <source>, big-endian</source>
        <translation>, big-endian</translation>
    </message>
    <message>
        <source>Encoding: %1 (%2-bit%3)</source>
        <translation>Codificación: %1 (%2 bits%3)</translation>
    </message>
    <message>
        <source>%1 of %2 words agree on it, with %3 hits: %4</source>
        <translation>%1 de %2 palabras coinciden, con %3 resultados: %4</translation>
    </message>
    <message>
        <source>Space: %1 (seen %2 times between words)</source>
        <translation>Espacio: %1 (visto %2 veces entre palabras)</translation>
    </message>
    <message>
        <source>Space: none found</source>
        <translation>Espacio: no se ha encontrado</translation>
    </message>
    <message>
        <source>End of string: /%1 (seen %2 times after text)</source>
        <translation>Fin de cadena: /%1 (visto %2 veces tras el texto)</translation>
    </message>
    <message>
        <source>End of string: none found</source>
        <translation>Fin de cadena: no se ha encontrado</translation>
    </message>
    <message>
        <source>Line break: %1 (seen %2 times between text)</source>
        <translation>Salto de línea: %1 (visto %2 veces entre texto)</translation>
    </message>
    <message>
        <source>Line break: none found</source>
        <translation>Salto de línea: no se ha encontrado</translation>
    </message>
    <message>
        <source>&amp;Add to the loaded table...</source>
        <translation>&amp;Añadir a la tabla cargada...</translation>
    </message>
    <message>
        <source>Sa&amp;ve as a table file...</source>
        <translation>&amp;Guardar como archivo de tabla...</translation>
    </message>
    <message>
        <source>The entries were added to the table.</source>
        <translation>Las entradas se han añadido a la tabla.</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Archivo de tabla</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>No se puede escribir la tabla en %1: es el archivo ROM en el que se está buscando.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>Guardado %1.</translation>
    </message>
    <message>
        <source>No file is open: open a ROM file first, then search the words.</source>
        <translation>No hay ningún archivo abierto: abra primero un archivo ROM y luego busque las palabras.</translation>
    </message>
</context>
<context>
    <name>varezor::hitsview::HitsView</name>
    <message>
        <source>Hits by encoding</source>
        <translation>Resultados por codificación</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Codificación</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntuación</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Ejemplo</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Palabras</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>How much the bytes around the hits read as text (0-100)</source>
        <translation>Cuánto se leen como texto los bytes alrededor de los resultados (0-100)</translation>
    </message>
    <message>
        <source>Show &amp;inconsistent hits</source>
        <translation>Mostrar resultados &amp;incoherentes</translation>
    </message>
    <message>
        <source>Hits whose characters would share values</source>
        <translation>Resultados cuyos caracteres compartirían valores</translation>
    </message>
    <message>
        <source>Show &amp;all hits</source>
        <translation>Mostrar &amp;todos los resultados</translation>
    </message>
    <message>
        <source>Create &amp;table...</source>
        <translation>Crear &amp;tabla...</translation>
    </message>
    <message>
        <source>Every character of the group&apos;s classes, into the loaded table or a new one</source>
        <translation>Cada carácter de las clases del grupo, en la tabla cargada o en una nueva</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Hits by encoding...</source>
        <translation>&amp;Resultados por codificación...</translation>
    </message>
    <message>
        <source>All hits</source>
        <translation>Todos los resultados</translation>
    </message>
    <message>
        <source>%1 (%2-bit, little-endian)</source>
        <translation>%1 (%2 bits, little-endian)</translation>
    </message>
    <message>
        <source>%1 (%2-bit, big-endian)</source>
        <translation>%1 (%2 bits, big-endian)</translation>
    </message>
    <message>
        <source>%1 (inconsistent)</source>
        <translation>%1 (incoherente)</translation>
    </message>
    <message>
        <source>A search is running: its hits are grouped when it ends.</source>
        <translation>Hay una búsqueda en curso: sus resultados se agrupan cuando termine.</translation>
    </message>
    <message>
        <source>%1 hits grouped in %2 encodings.</source>
        <translation>%1 resultados agrupados en %2 codificaciones.</translation>
    </message>
    <message>
        <source>%1 inconsistent hits left out.</source>
        <translation>%1 resultados incoherentes omitidos.</translation>
    </message>
    <message>
        <source>%1 hits of further encodings not grouped.</source>
        <translation>%1 resultados de otras codificaciones sin agrupar.</translation>
    </message>
    <message>
        <source>%1 hits whose file cannot be read left out.</source>
        <translation>%1 resultados omitidos porque su archivo no se puede leer.</translation>
    </message>
</context>
<context>
    <name>varezor::pointerswindow::PointersWindow</name>
    <message>
        <source>Find pointers</source>
        <translation>Buscar punteros</translation>
    </message>
    <message>
        <source>&amp;Mapping:</source>
        <translation>&amp;Mapeo:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Anchura:</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>&amp;Byte order:</source>
        <translation>&amp;Orden de bytes:</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>little-endian</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>big-endian</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Pointers (double-click shows one in a detail view):</source>
        <translation>&amp;Punteros (doble clic muestra uno en una vista de detalle):</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Machine address</source>
        <translation>Dirección de máquina</translation>
    </message>
    <message>
        <source>Pointer &amp;tables holding them:</source>
        <translation>&amp;Tablas de punteros que los contienen:</translation>
    </message>
    <message>
        <source>At</source>
        <translation>En</translation>
    </message>
    <message>
        <source>Stride</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Strings explained</source>
        <translation>Cadenas explicadas</translation>
    </message>
    <message>
        <source>Target: offset %1 of %2</source>
        <translation>Destino: desplazamiento %1 de %2</translation>
    </message>
    <message>
        <source>%1 pointers, %2 tables</source>
        <translation>%1 punteros, %2 tablas</translation>
    </message>
    <message>
        <source>From the file&apos;s header: %1</source>
        <translation>De la cabecera del archivo: %1</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 no se puede abrir</translation>
    </message>
    <message>
        <source>only the first %1 are listed</source>
        <translation>solo se listan los primeros %1</translation>
    </message>
    <message>
        <source>%1 could not be read to the end</source>
        <translation>%1 no se pudo leer hasta el final</translation>
    </message>
    <message>
        <source>tables are looked for in files up to 64 MiB</source>
        <translation>las tablas se buscan en archivos de hasta 64 MiB</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableModel</name>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>linked</source>
        <translation>enlazada</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>cambio</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edición</translation>
    </message>
    <message>
        <source>add row</source>
        <translation>añadir fila</translation>
    </message>
    <message>
        <source>delete rows</source>
        <translation>eliminar filas</translation>
    </message>
    <message>
        <source>Another row holds this key or this text.</source>
        <translation>Otra fila tiene esta clave o este texto.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Número</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableWindow</name>
    <message>
        <source>Filter by key, text or kind</source>
        <translation>Filtrar por clave, texto o tipo</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Añadir fila</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Eliminar filas</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows in conflict</source>
        <translation>
            <numerusform>%n fila en conflicto</numerusform>
            <numerusform>%n filas en conflicto</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>No se puede leer la tabla %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>Tabla nueva</translation>
    </message>
    <message>
        <source>Table - %1</source>
        <translation>Tabla - %1</translation>
    </message>
</context>
</TS>
