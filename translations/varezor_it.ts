<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>non si può creare un file nella sua cartella.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>scrittura non riuscita (il disco è pieno?); il file è rimasto invariato.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>il file esistente non può essere sostituito; è rimasto invariato.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>non è un file normale (è una cartella, un dispositivo o una pipe); non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>il file è di sola lettura; non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossibile scrivere la tabella in %1: è il file ROM in cui si sta cercando.</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>La libreria di ricerca non può essere usata: %1. Non è stata eseguita alcuna ricerca.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La ricerca si è interrotta: durante la ricerca %1 è stato spostato, ha cambiato dimensione o non è stato possibile leggerlo. I risultati trovati finora sono conservati; il resto del file non è stato esaminato.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Ricerca relativa nei file ROM: trova una parola memorizzata nella codifica del testo propria di un gioco.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>File ROM da aprire all&apos;avvio.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FILE]</translation>
    </message>
</context>
</TS>
