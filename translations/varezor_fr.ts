<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>impossible de créer un fichier dans son dossier.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>l&apos;écriture a échoué (le disque est-il plein ?) ; le fichier est inchangé.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>l&apos;ancien fichier ne peut pas être remplacé ; il est inchangé.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>ce n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un périphérique ou un tube) ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>le fichier est en lecture seule ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossible d&apos;écrire la table dans %1 : c&apos;est le fichier ROM en cours de recherche.</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>La bibliothèque de recherche est inutilisable : %1. Aucune recherche n&apos;a été effectuée.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La recherche s&apos;est arrêtée : %1 a été déplacé, a changé de taille ou n&apos;a pas pu être lu pendant la recherche. Les résultats trouvés jusque-là sont conservés ; le reste du fichier n&apos;a pas été examiné.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Recherche relative dans les fichiers ROM : trouve un mot stocké dans le codage de texte propre à un jeu.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>Fichier ROM à ouvrir au démarrage.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FICHIER]</translation>
    </message>
</context>
</TS>
